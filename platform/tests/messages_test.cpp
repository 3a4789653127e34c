#include <platform/messages.h>
#include <platform/strings.h>

#include <gtest/gtest.h>

using namespace px;

TEST(Messages, ScriptedAnswersAndRecordedTexts) {
    ScriptedMessages script(MsgResult::No);
    script.answer(MsgResult::Yes);
    EXPECT_EQ(showMessage("Continue?", "Pendix", MsgButtons::YesNo, MsgIcon::Question), MsgResult::Yes);
    EXPECT_EQ(showMessage("Again?", "Pendix", MsgButtons::YesNo), MsgResult::No);  // script used up
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(script.texts(), (std::vector<std::string>{"Continue?", "Again?"}));
}

TEST(StringTables, LanguageOffsetsWithEnglishFallback) {
    StringTable t{{101, "Phone"}, {102, "Name"}};
    t.add(1, {{101, "T\xE9l\xE9phone"}});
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
