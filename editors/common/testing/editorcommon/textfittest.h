// Test support for the text-fit pass over a module's dialogs: under a main dialog
// fixture F (see maindialogtest.h), each dialog is shown in the font in use and its
// texts (and columns) checked; the application font comes back afterwards.
#pragma once

#include <uikit/dialogunits.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <string>

namespace editorcommon::test {

template <typename F>
class TextFitTest : public F {
protected:
    void SetUp() override {
        F::SetUp();
        uikit::DialogUnits::clearFixedBase();
        saved = QApplication::font();
    }
    void TearDown() override {
        QApplication::setFont(saved);
        F::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Checks w under the current font size (points); picture: one shot of it as
    // name-language.
    void check(QWidget& w, const std::string& name, int offset, bool picture, bool columns = false) {
        w.show();
        settle();
        const std::string what = name + ", " + std::to_string(points) + " pt";
        uikit::test::expectTextsFit(w, what, offset);
        if (columns) uikit::test::expectColumnsFit(w, what, offset);
        if (picture) this->shot(&w, (name + "-" + uikit::test::languageName(offset)).c_str());
    }
    // For each dialog font size (9 to 11 points) and each language: the main dialog opened,
    // checked as mainName, handed to pass(d, offset, pictures), then closed. Pictures are
    // taken at 9 points, in English and German.
    template <typename Pass>
    void eachFontAndLanguage(const std::string& mainName, Pass pass) {
        for (int size : {9, 10, 11}) {
            points = size;
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), size));
            for (int language = 0; language < 5; ++language) {
                const int offset = language * 1000;
                const bool pictures = size == 9 && (offset == 0 || offset == 3000);
                this->host.m_nLanguageOffset = offset;
                auto& d = this->open();
                check(d, mainName, offset, pictures, true);
                pass(d, offset, pictures);
                d.OnCancel();
                this->dlg.reset();
            }
        }
    }
    QFont saved;
    int points = 9;
};

}  // namespace editorcommon::test
