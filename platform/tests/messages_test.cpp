/*
 * Exercises scripted message boxes, string tables with language offsets, placeholder formatting
 * and the loading of Qt's translations. showMessage takes no recorder argument, so a
 * ScriptedMessages object reaches it through shared state while it lives, and the tests use scope
 * to start and stop that. Only the last test builds real widgets, so the QApplication is created
 * there.
 */
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/qttranslation.h>
#include <platform/strings.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace px;

TEST(Messages, ScriptedAnswersAndRecordedTexts) {
    ScriptedMessages script(MsgResult::No);
    // Queued answers are used first; the constructor's result, No here, answers whatever comes
    // after them.
    script.answer(MsgResult::Yes);
    EXPECT_EQ(showMessage("Continue?", "Pendix", MsgButtons::YesNo, MsgIcon::Question), MsgResult::Yes);
    EXPECT_EQ(showMessage("Again?", "Pendix", MsgButtons::YesNo), MsgResult::No);  // script used up
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(script.texts(), (std::vector<std::string>{"Continue?", "Again?"}));
}

TEST(Messages, ARecorderInsideAnotherGivesTheMessagesBackWhenItEnds) {
    ScriptedMessages outer(MsgResult::Cancel);
    {
        ScriptedMessages inner(MsgResult::No);
        EXPECT_EQ(showMessage("Inner?", "Pendix", MsgButtons::YesNo), MsgResult::No);
        EXPECT_EQ(inner.texts(), (std::vector<std::string>{"Inner?"}));
    }
    EXPECT_EQ(showMessage("Outer?", "Pendix", MsgButtons::OkCancel), MsgResult::Cancel);
    // The inner recorder kept "Inner?" to itself, so the outer one holds only what was shown after
    // the inner scope closed.
    EXPECT_EQ(outer.texts(), (std::vector<std::string>{"Outer?"}));
}

TEST(StringTables, LanguageOffsetsWithEnglishFallback) {
    StringTable t{{101, "Phone"}, {102, "Name"}};
    t.add(1, {{101, "T\xE9l\xE9phone"}});
    // The second argument is an offset on the id: 101 with 1000 gives the text of 1101, which
    // language 1 supplied. There is no 1102, so 102 with 1000 falls back to the English 102.
    EXPECT_EQ(t.get(101, 1000), "T\xE9l\xE9phone");
    EXPECT_EQ(t.get(102, 1000), "Name");
    EXPECT_EQ(t.get(1101), "T\xE9l\xE9phone");
    EXPECT_EQ(t.get(999), "");
    t.addUtf8(3, {{101, "Telefonbuch \xC3\xBC"}});  // u umlaut kept as one Windows-1252 byte
    EXPECT_EQ(t.get(101, 3000), "Telefonbuch \xFC");
}

TEST(StringTables, FormatTextReplacesTheFirstPlaceholderOnly) {
    EXPECT_EQ(formatText("Kept as \"%s\".", "Main.bin.unreadable"), "Kept as \"Main.bin.unreadable\".");
    EXPECT_EQ(formatText("%s and %s", "a"), "a and %s");
    EXPECT_EQ(formatText("no placeholder", "a"), "no placeholder");
    EXPECT_EQ(formatText("100%s", "%s"), "100%s");  // the text is not searched again
}

// Qt's standard buttons follow the program's language; a missing translation leaves
// Qt's English, and so does English.
TEST(Messages, QtsOwnButtonsSpeakTheProgramsLanguage) {
    // QApplication keeps using argc and argv after its constructor returns, so both must live at
    // least as long as it does.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto buttons = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
        return box.button(QMessageBox::Yes)->text() + "|" + box.button(QMessageBox::No)->text() + "|" +
               box.button(QMessageBox::Cancel)->text() + "|" + box.button(QMessageBox::Ok)->text();
    };
    const QString english = "&Yes|&No|Cancel|OK";
    struct Case {
        int language;
        std::string folder;
        bool loaded;
        QString want;
    } cases[] = {
        {German, "", true, "&Ja|&Nein|Abbrechen|OK"},
        {French, "", true, "&Oui|&Non|Annuler|OK"},
        {Spanish, "", true, QString::fromUtf8("&S\u00ED|&No|Cancelar|Aceptar")},
        {Italian, "", true, QString::fromUtf8("&S\u00EC|&No|Annulla|OK")},
        {English, "", false, english},
        {German, "/nonexistent-translations", false, english},  // not installed: English
        {7, "", false, english},
    };
    // The cases share one application, so their order matters: English comes straight after
    // Italian, and its texts are right only if the Italian translation has been taken out again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(loadQtTranslation(c.language, c.folder), c.loaded);
        EXPECT_EQ(buttons().toStdString(), c.want.toStdString());
    }
}
