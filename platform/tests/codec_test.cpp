#include <platform/codec.h>

#include <gtest/gtest.h>

using namespace px;

TEST(Codec, AllBytesRoundTripThroughUtf8AndQString) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromQString(cp1252::toQString(all)), all);
}

TEST(Codec, KnownMappings) {
    EXPECT_EQ(cp1252::toUtf8("\x80"), "\xE2\x82\xAC");        // euro sign
    EXPECT_EQ(cp1252::toUtf8("\xE9"), "\xC3\xA9");            // e acute
    EXPECT_EQ(cp1252::toUtf8("\x81"), "\xC2\x81");            // undefined byte keeps its C1 point
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x80\x9C" "a"), "\x93" "a");  // left double quote
    EXPECT_EQ(cp1252::fromUtf8("\xE4\xB8\xAD"), "?");         // not representable
    EXPECT_EQ(cp1252::fromUtf8("a\xC3"), "a?");               // cut sequence
}

TEST(Codec, CaseInsensitiveComparison) {
    EXPECT_TRUE(cp1252::equalsNoCase("Phone.DLL", "phone.dll"));
    EXPECT_TRUE(cp1252::equalsNoCase("\xC9t\xE9", "\xE9T\xC9"));  // accented letters fold too
    EXPECT_FALSE(cp1252::equalsNoCase("abc", "abd"));
    EXPECT_LT(cp1252::compareNoCase("abc", "ABD"), 0);
    EXPECT_LT(cp1252::compareNoCase("ab", "AbC"), 0);
    EXPECT_EQ(cp1252::upper("\x9A\xFFx\xF7"), "\x8A\x9FX\xF7");  // division sign has no case
}
