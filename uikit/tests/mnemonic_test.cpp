// Mnemonics as the user presses them: Alt and a letter acts on the control that marks
// it, moves in turn between controls of a page that share it, and never types the letter
// into a field, a combo box or a list.
#include <uikit/mnemonic.h>
#include <uikit/mnemonicwalk.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

void settle(QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// What a control shows as typed into it.
struct Entry {
    const char* name;
    std::function<QWidget*(QDialog&)> make;
    std::function<QString(QWidget*)> typed;
};

TEST(Mnemonics, AnAltLetterNothingMarksTypesNothing) {
    const Entry entries[] = {
        {"line edit", [](QDialog& d) { return new QLineEdit(&d); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
        {"editable combo box", [](QDialog& d) {
             auto* c = new QComboBox(&d);
             c->setEditable(true);
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
        {"combo box", [](QDialog& d) {
             auto* c = new QComboBox(&d);
             c->addItems({QStringLiteral("apple"), QStringLiteral("fig")});
             return c;
         },
         // A letter would choose the entry that begins with it.
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText() == QLatin1String("fig") ? QStringLiteral("f") : QString(); }},
        {"spin box", [](QDialog& d) {
             // Counting in hexadecimal, so 'f' is a digit it takes.
             auto* s = new QSpinBox(&d);
             s->setDisplayIntegerBase(16);
             s->setRange(0, 255);
             return s;
         },
         [](QWidget* w) { return static_cast<QSpinBox*>(w)->cleanText().contains(QLatin1Char('f')) ? QStringLiteral("f") : QString(); }},
        {"text view", [](QDialog& d) { return new QPlainTextEdit(&d); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
        {"list", [](QDialog& d) {
             auto* l = new QListWidget(&d);
             l->addItems({QStringLiteral("apple"), QStringLiteral("fig")});
             l->setCurrentRow(0);
             return l;
         },
         [](QWidget* w) {
             auto* l = static_cast<QListWidget*>(w);
             return l->currentRow() == 1 ? QStringLiteral("f") : QString();
         }},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        QDialog d;
        QWidget* w = e.make(d);
        w->setGeometry(10, 10, 150, 60);
        // A hidden button marks the key: hidden, it takes nothing.
        auto* finish = new QPushButton(QStringLiteral("&Finish"), &d);
        finish->hide();
        settle(d);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(e.typed(w), QString());
        // A plain letter still types.
        QTest::keyClick(w, Qt::Key_F);
        EXPECT_EQ(e.typed(w), QStringLiteral("f"));
    }
}

// A page whose label and button share a key (the import mapping page's "&Field name" and
// "&Finish", the French "&Sélectionnez" and "&Suivant"): the key moves between them in
// turn, never clicks the button, and types nothing.
TEST(Mnemonics, ControlsSharingAKeyAreReachedInTurn) {
    struct Case {
        const char* label;
        const char* button;
        Qt::Key key;
    };
    const Case cases[] = {
        {"&Field name", "&Finish", Qt::Key_F},
        {"&S\u00e9lectionnez le fichier", "&Suivant >", Qt::Key_S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QDialog d;
        auto* label = new QLabel(QString::fromUtf8(c.label), &d);
        auto* edit = new QLineEdit(&d);
        label->setBuddy(edit);
        auto* other = new QLineEdit(&d);
        auto* button = new QPushButton(QString::fromUtf8(c.button), &d);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        label->setGeometry(10, 10, 200, 20);
        edit->setGeometry(10, 30, 200, 20);
        other->setGeometry(10, 60, 200, 20);
        button->setGeometry(10, 90, 100, 25);
        settle(d);
        other->setFocus();
        std::vector<QWidget*> focused;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            focused.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(focused, (std::vector<QWidget*>{edit, button, edit, button}));
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(other->text().isEmpty());
    }
}

// A key one control marks acts on it at once.
TEST(Mnemonics, AKeyOfOneControlActs) {
    QDialog d;
    auto* edit = new QLineEdit(&d);
    auto* button = new QPushButton(QStringLiteral("&Finish"), &d);
    button->setGeometry(10, 40, 100, 25);
    settle(d);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
    // The click is under way (shown pressed, it ends by itself a moment later).
    EXPECT_TRUE(button->isDown());
    EXPECT_TRUE(edit->text().isEmpty());
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

// A field that takes every key for itself, as a control of one's own might: the
// mnemonics of its page never reach past it.
class GreedyEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
};

// The walk presses every key a page marks and lists those that do not reach each of
// their controls in turn.
TEST(MnemonicWalk, KeysThatDoNotReachTheirControlsAreListed) {
    struct Case {
        const char* what;
        bool greedy;
        std::vector<std::string> misses;  // key: why
    };
    const Case cases[] = {{"every key reaches its controls", false, {}},
                          {"a field keeps the keys to itself once it has the focus", true,
                           {"Alt+F: \"Finish\" never got the focus", "Alt+N: \"Name\" never got the focus"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog d;
        d.resize(300, 200);
        auto* label = new QLabel(QStringLiteral("&Field name"), &d);
        QLineEdit* edit = c.greedy ? new GreedyEdit(&d) : new QLineEdit(&d);
        label->setBuddy(edit);
        auto* name = new QLabel(QStringLiteral("&Name"), &d);
        auto* other = new QLineEdit(&d);
        name->setBuddy(other);
        auto* finish = new QPushButton(QStringLiteral("&Finish"), &d);
        auto* help = new QPushButton(QStringLiteral("&Help"), &d);  // alone: not pressed
        int clicks = 0;
        QObject::connect(finish, &QPushButton::clicked, [&clicks] { ++clicks; });
        QObject::connect(help, &QPushButton::clicked, [&clicks] { ++clicks; });
        int y = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{label, edit, name, other, finish, help}) {
            w->setGeometry(5, y, 200, 22);
            y += 26;
        }
        d.show();
        std::vector<std::string> misses;
        for (const auto& m : uikit::test::mnemonicMisses(d)) misses.push_back(m.key + ": " + m.why);
        EXPECT_EQ(misses, c.misses);
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(edit->text().isEmpty());
    }
}

}}  // namespace
