#pragma once

// What the mail add-ins' tests share: the built module in a temporary AddIns folder and
// the check that it shows nothing but its entries.

#include <platform/module.h>

#include <testenv.h>

#include <initializer_list>
#include <string>

namespace mailrules::test {

// Copies build/bin/AddIns/<file> into programDir's AddIns folder (made when missing);
// gives that folder, ending in "/".
std::string installAddIn(const std::string& programDir, const std::string& file);

// The eight entries are found; none of hidden is: the mail add-ins have classes and
// functions of one name, each its own, so none may bind to another's.
void expectOnlyTheExports(px::Module& module, std::initializer_list<const char*> hidden);

// The clock a minute on from now and standing, while it lives: the runs begin after the
// fixture files were written (a file changed in the second a run began may be one the run
// did not see, and the next run reads it again).
class ClockAMinuteOn {
public:
    ClockAMinuteOn();
    ~ClockAMinuteOn();
    ClockAMinuteOn(const ClockAMinuteOn&) = delete;
    ClockAMinuteOn& operator=(const ClockAMinuteOn&) = delete;
};

// Fixture: a temporary folder with an empty "AddIns/" in it, where settings files go.
class AddInsFolderTest : public px::test::TempFolderTest {
protected:
    void SetUp() override;
    std::string folder;  // dir() + "AddIns/"
};

}  // namespace mailrules::test
