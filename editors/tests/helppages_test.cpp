// The help pages as they ship: every page in every language, and every link of every
// page leading to a page (and a place on it) that is there in the same language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

namespace fs = std::filesystem;

// The language subfolders of the Help folder; English pages lie in the folder itself.
const std::vector<std::pair<std::string, std::string>> kLanguages = {
    {"", "en"}, {"fr/", "fr"}, {"es/", "es"}, {"de/", "de"}, {"it/", "it"}};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The Help folder as the modules' help folders make it when they are copied into it:
// "de/contacts.html" -> its text.
std::map<std::string, std::string> shippedPages() {
    std::map<std::string, std::string> pages;
    const fs::path root(PENDIX_SOURCE_DIR);
    for (const char* part : {"pendix", "editors", "backread", "addins"}) {
        for (auto it = fs::recursive_directory_iterator(root / part); it != fs::recursive_directory_iterator(); ++it) {
            if (!it->is_directory() || it->path().filename() != "help") continue;
            it.disable_recursion_pending();
            for (const auto& entry : fs::recursive_directory_iterator(it->path()))
                if (entry.is_regular_file())
                    pages[fs::relative(entry.path(), it->path()).generic_string()] = readAll(entry.path());
        }
    }
    return pages;
}

TEST(HelpPages, EveryPageInEveryLanguageAndEveryLinkLeadsSomewhere) {
    const std::map<std::string, std::string> pages = shippedPages();
    std::set<std::string> english;
    for (const auto& [name, text] : pages)
        if (name.find('/') == std::string::npos) english.insert(name);
    ASSERT_GE(english.size(), 31u);
    // Nothing but the languages' pages.
    for (const auto& [name, text] : pages) {
        const std::string folder = name.substr(0, name.find('/') + 1);
        const std::string file = name.substr(folder.size());
        EXPECT_TRUE(english.count(file)) << name << " has no English page";
        EXPECT_TRUE(folder.empty() || folder == "fr/" || folder == "es/" || folder == "de/" || folder == "it/")
            << name;
    }
    const std::regex link(R"re((?:href|src)="([^"]*)")re");
    const std::regex id(R"re(\bid="([^"]*)")re");
    for (const auto& [folder, lang] : kLanguages) {
        for (const std::string& file : english) {
            const std::string name = folder + file;
            SCOPED_TRACE(name);
            const auto page = pages.find(name);
            ASSERT_NE(page, pages.end()) << "missing";
            EXPECT_NE(page->second.find("<html lang=\"" + lang + "\">"), std::string::npos);
            for (std::sregex_iterator m(page->second.begin(), page->second.end(), link), end; m != end; ++m) {
                const std::string target = (*m)[1];
                if (target.starts_with("http:") || target.starts_with("https:") || target.starts_with("mailto:"))
                    continue;
                const std::string targetFile = target.substr(0, target.find('#'));
                const std::string anchor = target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
                const auto to = pages.find(targetFile.empty() ? name : folder + targetFile);
                ASSERT_NE(to, pages.end()) << "link to " << target;
                if (anchor.empty()) continue;
                bool found = false;
                for (std::sregex_iterator i(to->second.begin(), to->second.end(), id), end; i != end; ++i)
                    found = found || (*i)[1] == anchor;
                EXPECT_TRUE(found) << "link to " << target;
            }
        }
        // The places the calendar-feed wizard's links open.
        for (const char* anchor : {"finding", "importing"})
            EXPECT_NE(pages.at(folder + "feedplan.html").find(std::string("id=\"") + anchor + "\""), std::string::npos)
                << folder << anchor;
    }
}

}}  // namespace
