// A module's string table made of the tables of its parts (its own dialogs' texts, the
// import and export family's texts) must keep every part's texts: no id may stand in two
// parts, or one part shows another's text (the contact wizard's Back button once read
// "PIN").
#include <phone/contactfamily.h>
#include <phone/phonestrings.h>

#include <platform/strings.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace { namespace PX_UNIT_ID {

TEST(EditorStrings, NoIdStandsInTwoOfAModulesTables) {
    struct Case {
        const char* module;
        std::function<const px::StringTable&()> whole;
        std::vector<std::function<const px::StringTable&()>> parts;
    };
    const Case cases[] = {
        {"Phone", &phone::PhoneStrings, {&phone::ContactStrings, &phone::PhoneDialogStrings}},
    };
    for (const Case& c : cases) {
        std::size_t sum = 0;
        for (const auto& part : c.parts) {
            EXPECT_GT(part().size(), 0u) << c.module;
            sum += part().size();
        }
        // The whole holds every id of its parts once: as many texts as the parts together.
        EXPECT_EQ(c.whole().size(), sum) << c.module;
    }
}

// The contact wizards' own buttons and the phone-number dialog's own labels each read as
// themselves in the table the contacts dialog uses, in every language.
TEST(EditorStrings, TheContactWizardsButtonsKeepTheirTexts) {
    const px::StringTable& whole = phone::PhoneStrings();
    for (int offset = 0; offset <= 4000; offset += 1000) {
        for (int id : {phone::kWizardBack, phone::kWizardNext, phone::kWizardFinish})
            EXPECT_EQ(whole.get(id, offset), phone::ContactStrings().get(id, offset)) << id << "+" << offset;
        for (int id : {phone::kPinLabel, phone::kServiceProvider})
            EXPECT_EQ(whole.get(id, offset), phone::PhoneDialogStrings().get(id, offset)) << id << "+" << offset;
    }
    EXPECT_EQ(whole.get(phone::kWizardBack, 0), "< &Back");
    EXPECT_EQ(whole.get(phone::kPinLabel, 0), "P&IN");
}

}}  // namespace
