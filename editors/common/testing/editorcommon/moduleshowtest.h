// Test support for an editor module's Show entry end to end: the module loaded from the
// built modules as the program loads it, over the host and data folder of the module's
// dialog fixture F, its dialog driven by a script (see moduleentrytest.h).
#pragma once

#include <editorcommon/moduleentrytest.h>
#include <pendix/modules.h>
#include <platform/module.h>
#include <testenv.h>

#include <QAction>
#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace editorcommon::test {

template <typename F>
class ModuleShowTest : public F {
protected:
    // file: the module's file name; entryName: its Show entry.
    ModuleShowTest(std::string file, std::string entryName) : file_(std::move(file)), entryName_(std::move(entryName)) {}

    void SetUp() override {
        F::SetUp();
        if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the built modules (set by CTest)";
        ASSERT_TRUE(module.load(px::test::binDir(), file_)) << module.error();
        show = module.template entry<PendixEditorEntry>(entryName_);
        ASSERT_NE(show, nullptr);
    }
    int run(std::function<void(QDialog&)> script) {
        return runModuleDialog(this->host.m_strCurrentModeName, std::move(script),
                               [this] { return show(this->data.c_str(), &this->host); });
    }
    static QAction* action(QDialog& d, const QString& text) { return menuAction(d, text); }

    px::Module module;
    PendixEditorEntry show = nullptr;

private:
    std::string file_;
    std::string entryName_;
};

}  // namespace editorcommon::test
