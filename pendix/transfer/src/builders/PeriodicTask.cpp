// The periodic task: the image the mode names, as long as its own first word says.
#include "Builders.h"

#include <transfer/BandletFiles.h>

#include "../TransferInternal.h"
#include "../TransferStrings.h"

#include <corestore/Corestore.h>

#include <platform/messages.h>

namespace transfer {

void PeriodicTaskBuilder::Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*) {
    CMain* mode = t.mode;
    using namespace bandlet;
    if (mode->m_strCodeFile.empty() || !mode->m_nInWatch) return;
    const ImageFile task = ReadImageFile(mode->m_strCodeFile, kTaskMax);
    if (task.status == FileStatus::Missing) return;
    // The image's first two bytes are its own length; the task is that many bytes of
    // the file, and the task area holds at most 0x7F00.
    const unsigned length = SizeWord(task.bytes);
    if (task.status != FileStatus::Read || task.bytes.size() < 2 || length < 2 ||
        length > task.bytes.size()) {
        px::showMessage(formatName(c.text(kStrTaskBroken), mode->m_strName), c.title(),
                        px::MsgButtons::Ok, px::MsgIcon::Information, c.window());
        mode->m_nInWatch = 0;
        return;
    }
    c.lorx->AddPeriodicTask(static_cast<WORD>(length), reinterpret_cast<const BYTE*>(task.bytes.data()));
}

}  // namespace transfer
