#include "kittest.h"

#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/htmlctrl.h>

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>

#include <string>
#include <vector>

// Not in the unit's own block: the meta-object code included at the end names the
// class as moc read it, before PX_UNIT_ID is this unit's. A namespace named after the
// file keeps it apart from the other units of its batch.
namespace htmlctrl_test {

// Stands in for the desktop's browser: records what it was asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace htmlctrl_test

namespace { namespace PX_UNIT_ID {

using htmlctrl_test::UrlCatcher;

class HtmlCtrl : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        dlg.resize(400, 300);
        auto* placeholder = new QLabel(&dlg);
        uikit::setControlId(placeholder, 1080);
        placeholder->setGeometry(18, 39, 438, 218);
        placeholder->hide();
        page = dir().write("desc.html",
                           "<html><body><p>First page</p>"
                           "<a href='app:edit'>edit</a> <a href='APP:Sound One'>sound</a> "
                           "<a href='next.html'>next</a> <a href='https://example.org/x'>web</a>"
                           "</body></html>");
        dir().write("next.html", "<html><body><p>Second page</p></body></html>");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        TempFolderTest::TearDown();
    }
    UrlCatcher catcher;
    QDialog dlg;
    std::string page;
};

TEST_F(HtmlCtrl, TakesThePlaceOfThePlaceholder) {
    auto* html = new CHtmlCtrl;
    EXPECT_FALSE(html->CreateFromStatic(999, &dlg));
    EXPECT_EQ(dlg.children().size(), 1);  // the dialog is unchanged
    EXPECT_EQ(html->parent(), nullptr);

    ASSERT_TRUE(html->CreateFromStatic(1080, &dlg));
    EXPECT_EQ(uikit::dialogItem(&dlg, 1080), html);
    EXPECT_EQ(html->geometry(), QRect(18, 39, 438, 218));
    EXPECT_EQ(dlg.children().size(), 1);  // the placeholder is gone
    EXPECT_FALSE(html->isHidden());
}

// "app:" links in any case are handed over and never navigate; local links navigate in
// the control; web links go to the desktop's browser.
TEST_F(HtmlCtrl, LinksGoWhereTheyBelong) {
    auto* html = new CHtmlCtrl;
    ASSERT_TRUE(html->CreateFromStatic(1080, &dlg));
    std::vector<std::string> commands;
    QObject::connect(html, &CHtmlCtrl::appCommand, [&](const std::string& c) { commands.push_back(c); });
    ASSERT_TRUE(html->Navigate(page));
    const QUrl first = html->source();
    EXPECT_TRUE(html->toPlainText().contains(QStringLiteral("First page")));
    kittest::showAndSettle(&dlg);
    kittest::shot(&dlg, "html-control");

    emit html->anchorClicked(QUrl(QStringLiteral("app:edit")));
    emit html->anchorClicked(QUrl(QStringLiteral("APP:Sound One")));
    EXPECT_EQ(commands, (std::vector<std::string>{"edit", "Sound One"}));
    EXPECT_EQ(html->source(), first);

    emit html->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(html->source(), first);

    emit html->anchorClicked(QUrl(QStringLiteral("next.html")));
    EXPECT_TRUE(html->source().toString().endsWith(QStringLiteral("/next.html")));
    EXPECT_TRUE(html->toPlainText().contains(QStringLiteral("Second page")));

    EXPECT_FALSE(html->Navigate("app:about"));
    EXPECT_EQ(commands.back(), "about");
    EXPECT_TRUE(html->toPlainText().contains(QStringLiteral("Second page")));
}

}}  // namespace
using PX_UNIT_ID::HtmlCtrl;

#include "htmlctrl_test.moc"
