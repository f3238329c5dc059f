// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The stored layout as the window shows it straight after start: every control by name with its
// kind, place, size, text, font, colour, alignment, focus, hint and first state; the face of the
// windows it opens; the menu tree; the rules text and the face it is shown in.

#include "tests/support/designed_places.h"
#include "tests/window/window_fixture.h"
#include "window/about_notice.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <iostream>
#include <string>
#include <vector>

namespace {

using windowtest::Choose;
using windowtest::Click;
using windowtest::ClickAt;
using windowtest::MessageBoxes;
using windowtest::PixelOf;
using windowtest::PixelsOfColour;
using windowtest::WindowFixture;

constexpr int Default = 0; // the standard face at its standard size

// What the layout gives each control besides its place, which the table of designed places
// holds.
struct ControlRow
{
    QString name;
    QString text;
    int pixelSize;
    bool bold;
    bool underline = false;
    bool visible = true;
    bool enabled = true;
    QString hint = {}; // NOLINT(readability-redundant-member-init): rows leave it out, GCC warns
};

std::vector<ControlRow> Controls()
{
    std::vector<ControlRow> rows = {
        {"Label1", "Zuelen:", 17, true},
        {"Label2", "Zilzuel:", 17, true},
        {"edResult", "", 17, false},
        {"btPlus", "+", Default, true, false, true, true, "Plus"},
        {"btMinus", "-", Default, true, false, true, true, "Minus"},
        {"btMult", "x", Default, true, false, true, true, "Mol"},
        {"btDiv", ":", Default, true, false, true, false, "Gedeelt"},
        {"btCE", "CE", Default, false, false, true, true, "Lescht entrée löschen"},
        {"btCA", "CA", Default, false, false, true, true, "Alles löschen"},
        {"Label4", "Richteg Äntwerten:", 17, true, true},
        {"edCorrect", "", 17, false},
        {"Label3", "Léisung:", 17, true},
        {"btAnswer", "Léisung", Default, false, false, true, false},
        {"btQuestion", "Fro", Default, false},
    };
    for (int i = 1; i <= 8; ++i) {
        rows.push_back({QStringLiteral("btNumber%1").arg(i), "", Default, false, false, i <= 5});
    }
    for (int i = 1; i <= 7; ++i) {
        rows.push_back({QStringLiteral("laSolution%1").arg(i), QStringLiteral("%1.").arg(i), 17,
                        false, false, i <= 4});
        rows.push_back({QStringLiteral("edSolution%1").arg(i), "", 17, false, false, i <= 4});
    }
    return rows;
}

// Reads the caption or content of a push button, label or line edit. The control must be one of
// these three kinds, as the last cast is used without a check; Controls() lists no others.
QString TextOf(QWidget *control)
{
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        return button->text();
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        return label->text();
    }
    return qobject_cast<QLineEdit *>(control)->text();
}

class Layout : public WindowFixture
{};

// The stored layout and the window place every control where the table of designed places puts
// it, and the layout's client area holds no control that the table lacks.
TEST_F(Layout, EveryControlStandsAtItsDesignedPlace)
{
    for (const board::DesignedPlace &place : board::DesignedPlaces()) {
        SCOPED_TRACE(place.name);
        const QString name = QString::fromStdString(place.name);
        const QRect designed(place.x, place.y, place.width, place.height);
        auto *control = window->findChild<QWidget *>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->metaObject()->className(), place.kind);
        EXPECT_EQ(control->parentWidget(), window->centralWidget());
        EXPECT_EQ(control->geometry(), designed);
        // Where the window tests that play the real program click it.
        EXPECT_EQ(windowtest::StoredPlace(name), designed);
    }
    for (const QWidget *control :
         window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != window->pnAbout) { // placed beside the window, not in the client area
            EXPECT_NO_THROW(windowtest::DesignedPlace(control->objectName()))
                << control->objectName().toStdString();
        }
    }
    EXPECT_TRUE(windowtest::StoredPlace(QStringLiteral("btNowhere")).isEmpty());
}

TEST_F(Layout, EveryControlStandsAsStored)
{
    const QFont standard = window->font();
    for (const ControlRow &row : Controls()) {
        SCOPED_TRACE(row.name.toStdString());
        auto *control = window->findChild<QWidget *>(row.name);
        ASSERT_NE(control, nullptr);
        control->ensurePolished();
        EXPECT_EQ(TextOf(control), row.text);
        const QFont font = control->font();
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(standard).family());
        if (row.pixelSize == Default) {
            EXPECT_EQ(font.pointSizeF(), standard.pointSizeF());
        } else {
            EXPECT_EQ(font.pixelSize(), row.pixelSize);
        }
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_EQ(font.underline(), row.underline);
        EXPECT_EQ(!control->isHidden(), row.visible);
        EXPECT_EQ(control->isEnabled(), row.enabled);
        EXPECT_EQ(control->toolTip(), row.hint);
        const bool tabStop = row.name == "btQuestion" || row.name == "btAnswer";
        EXPECT_EQ((control->focusPolicy() & Qt::TabFocus) != 0, tabStop);
        if (auto *field = qobject_cast<QLineEdit *>(control)) {
            EXPECT_TRUE(field->isReadOnly());
            const Qt::Alignment side =
                row.name.startsWith("edSolution") ? Qt::AlignLeft : Qt::AlignRight;
            EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, side);
        }
    }
}

// The windows that the main window opens, its drop-down menus, a message box and the About
// notice, show their texts in the window's own face (its family and size), as its menu bar and
// buttons do, and not in the toolkit's default one.
TEST_F(Layout, MenusMessageBoxesAndTheNoticeShowTheWindowsFace)
{
    const QFontInfo standard(window->font());
    std::cout << "window face: " << standard.family().toStdString() << ", " << standard.pixelSize()
              << " px\n";
    const auto expectFace = [&](const QFont &font, bool bold, const std::string &what) {
        const QFontInfo face(font);
        EXPECT_EQ(face.family(), standard.family()) << what;
        EXPECT_EQ(face.pixelSize(), standard.pixelSize()) << what;
        EXPECT_EQ(face.bold(), bold) << what;
    };
    expectFace(window->mMenu->font(), false, "menu bar");

    // Each drop-down menu and submenu as the player opens it from the menu bar.
    std::vector<QMenu *> opened;
    for (QAction *top : window->mMenu->actions()) {
        QMenu *menu = top->menu();
        ASSERT_NE(menu, nullptr);
        ClickAt(window->mMenu, window->mMenu->actionGeometry(top).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            << menu->title().toStdString();
        expectFace(menu->font(), false, menu->title().toStdString());
        opened.push_back(menu);
        for (QAction *item : menu->actions()) {
            if (QMenu *submenu = item->menu()) {
                ClickAt(menu, menu->actionGeometry(item).center());
                ASSERT_TRUE(QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000))
                    << submenu->title().toStdString();
                expectFace(submenu->font(), false, submenu->title().toStdString());
                opened.push_back(submenu);
            }
        }
        menu->close();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }
    EXPECT_EQ(opened.size(), 6U);

    // The box of a number pressed where an operator is due.
    {
        MessageBoxes boxes;
        Click(window->btQuestion);
        Click(window->btNumber1);
        Click(window->btNumber2);
        ASSERT_EQ(boxes.faces.size(), 1U);
        expectFace(boxes.faces.front().text, false, "message box text");
        expectFace(boxes.faces.front().button, false, "message box button");
    }

    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->pnAbout));
    for (const QLabel *label : window->pnAbout->findChildren<QLabel *>()) {
        const bool title = label->text() == window->pnAbout->title();
        expectFace(label->font(), title, title ? "notice title" : "notice text");
    }
}

// Every text fits its control in the faces the window uses, so no caption is cut off.
TEST_F(Layout, EveryLabelTextFitsItsPlace)
{
    // Labels of solution lines that start hidden are included, since they appear in other
    // settings. Labels nested deeper in other widgets are left out.
    for (QLabel *label :
         window->centralWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(label->objectName().toStdString());
        label->ensurePolished();
        // The width is that of this very text, but the height below is the full line height of the
        // font, so the result does not depend on which letters reach up or down.
        const QRect needed = label->fontMetrics().boundingRect(label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(label->fontMetrics().height(), label->height());
    }
}

// A field is named by the label beside it and has no name of its own, which a screen reader's
// review of the window would read after the label, once more, where the field is empty.
TEST_F(Layout, LabelsNameTheirFieldsAndHintsDescribeTheButtons)
{
    const std::pair<QWidget *, QString> labelled[] = {
        {window->edSolution1, "1."},
        {window->edSolution4, "4."},
        {window->edSolution7, "7."},
        {window->edResult, "Zilzuel:"},
        {window->edCorrect, "Richteg Äntwerten:"},
    };
    for (const auto &[field, label] : labelled) {
        SCOPED_TRACE(field->objectName().toStdString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString());
        QStringList labels;
        for (const auto &[other, relation] : accessible->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        EXPECT_EQ(labels, QStringList{label});
    }
    const std::pair<QWidget *, QString> named[] = {
        {window->btQuestion, "Fro"},
        {window->btCE, "CE"},
    };
    for (const auto &[control, name] : named) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }
    const std::pair<QWidget *, QString> described[] = {
        {window->btPlus, "Plus"},
        {window->btMult, "Mol"},
        {window->btCE, "Lescht entrée löschen"},
        {window->btCA, "Alles löschen"},
    };
    for (const auto &[control, description] : described) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description),
                  description);
    }
}

TEST_F(Layout, ColoursOfRulesAndScoreLabel)
{
    // Inside the frame, below the last rules line and away from the text.
    EXPECT_EQ(PixelOf(window->memoRules, {790, 330}), QColor(255, 251, 240));
    // The box is 798 by 336 px, so this point lies 4 px above its bottom edge, and the one before
    // it 8 px from the right edge.
    EXPECT_EQ(PixelOf(window->memoRules, {400, 332}), QColor(255, 251, 240));
    // A lower bound, because the exact number of blue pixels depends on the face and on how its
    // edges are smoothed. Label1 serves as the counter-check: the blue must not spread to other
    // labels.
    EXPECT_GT(PixelsOfColour(window->Label4, QColor(0, 0, 255)), 100);
    EXPECT_EQ(PixelsOfColour(window->Label1, QColor(0, 0, 255)), 0);
    // The score field has the standard background of a field until a score colours it.
    EXPECT_EQ(PixelOf(window->edCorrect, {6, 15}), PixelOf(window->edResult, {6, 15}));
    // The check above only compares two fields with each other; this one ties the painted pixel to
    // the palette's Base role.
    EXPECT_EQ(PixelOf(window->edCorrect, {6, 15}),
              window->edCorrect->palette().color(QPalette::Base));
}

// The faces and colours come from the layout as fonts and palettes: no widget of the window, its
// menus or its notice has a style sheet, so none is drawn by the style-sheet style.
TEST_F(Layout, NoWidgetGoesThroughTheStyleSheetStyle)
{
    // A style sheet set on the application reaches every widget without showing up in the widget's
    // own styleSheet(), so it is checked separately.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() returns descendants only, so the window itself is added by hand.
    widgets.prepend(window.get());
    for (QWidget *widget : widgets) {
        SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
        widget->ensurePolished();
        EXPECT_TRUE(widget->styleSheet().isEmpty());
        EXPECT_FALSE(widget->testAttribute(Qt::WA_StyleSheet));
        // The class is private to Qt, so it can only be recognised by its name.
        EXPECT_STRNE(widget->style()->metaObject()->className(), "QStyleSheetStyle");
    }
}

struct MenuRow
{
    QString name;
    QString caption;
    // The object name of the menu that holds the entry; "mMenu" stands for the menu bar.
    QString under;
    int checked; // -1: no check mark at all
};

// The order counts, as rows are compared by index: a menu comes first, then everything in it, then
// its next sibling. Captions are compared with their leading blanks. Each settings submenu has one
// entry checked at start: 5, 20 and "Plus, Minus a Mol".
const MenuRow MenuRows[] = {
    {"mGame", "Spill", "mMenu", -1},
    {"mGameNew", "Neit Spill", "mGame", -1},
    {"mGameExit", "Verloossen", "mGame", -1},
    {"mSettings", "Astellungen", "mMenu", -1},
    {"mSettingsNumbers", "Zuelen", "mSettings", -1},
    {"mSettingsNumbers4", "4", "mSettingsNumbers", 0},
    {"mSettingsNumbers5", "5", "mSettingsNumbers", 1},
    {"mSettingsNumbers6", "6", "mSettingsNumbers", 0},
    {"mSettingsNumbers8", "8", "mSettingsNumbers", 0},
    {"mSettingsMax", "Maximum", "mSettings", -1},
    {"mSettingsMax10", "  10", "mSettingsMax", 0},
    {"mSettingsMax20", "  20", "mSettingsMax", 1},
    {"mSettingsMax50", "  50", "mSettingsMax", 0},
    {"mSettingsMax100", "100", "mSettingsMax", 0},
    {"mSettingsOperators", "Opérateuren", "mSettings", -1},
    {"mSettingsOperators1", "Plus a Minus", "mSettingsOperators", 0},
    {"mSettingsOperators2", "Plus, Minus a Mol", "mSettingsOperators", 1},
    {"mSettingsOperators3", "Plus, Minus, Mol a Gedeelt", "mSettingsOperators", 0},
    {"mHelp", "Hëllef", "mMenu", -1},
    {"mHelpAbout", "Info", "mHelp", -1},
};

// The menu as it would be read from the screen: each entry's name, caption and parent, in order.
void Collect(const QWidget *menu, const QString &under, std::vector<MenuRow> &rows)
{
    for (QAction *action : menu->actions()) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        if (QMenu *submenu = action->menu()) {
            EXPECT_FALSE(action->isCheckable());
            // The row goes in before the recursion, which gives the order of MenuRows. An entry
            // that opens a submenu is described by the submenu's name and title, not by those of
            // its action.
            rows.push_back({submenu->objectName(), submenu->title(), under, -1});
            Collect(submenu, submenu->objectName(), rows);
        } else {
            rows.push_back({action->objectName(), action->text(), under,
                            action->isCheckable() ? int(action->isChecked()) : -1});
        }
    }
}

TEST_F(Layout, MenuTreeWithCaptionsAndCheckMarks)
{
    EXPECT_EQ(window->menuBar(), window->mMenu);
    EXPECT_EQ(window->mMenu->objectName(), "mMenu");
    std::vector<MenuRow> rows;
    Collect(window->mMenu, "mMenu", rows);
    // Has to stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), std::size(MenuRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(MenuRows[i].name.toStdString());
        EXPECT_EQ(rows[i].name, MenuRows[i].name);
        EXPECT_EQ(rows[i].caption, MenuRows[i].caption);
        EXPECT_EQ(rows[i].under, MenuRows[i].under);
        EXPECT_EQ(rows[i].checked, MenuRows[i].checked);
    }
}

TEST_F(Layout, NoAcceleratorsAndNoShortcuts)
{
    // In Qt captions an ampersand marks the letter of a keyboard accelerator, so its absence is
    // checked as well as that of explicit shortcuts.
    for (QAction *action : window->findChildren<QAction *>()) {
        EXPECT_FALSE(action->text().contains('&')) << action->text().toStdString();
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        EXPECT_FALSE(menu->title().contains('&')) << menu->title().toStdString();
    }
    // A button takes its shortcut from an ampersand in its caption, so this single check covers
    // both ways of getting one.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->objectName().toStdString();
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        EXPECT_FALSE(label->text().contains('&')) << label->objectName().toStdString();
    }
}

QStringList RulesLines()
{
    // The first entry is one long paragraph. Its chain starts with a QString so that each + joins
    // text; a char added to a plain literal would be pointer arithmetic. Double blanks and
    // spellings are part of the expected text.
    return {
        QStringLiteral("Dëse Programm  inspiréiert sech  un enger Spillshow,  déi am  franséische "
                       "Fernseh leeft (gelaf ass): ") +
            '"' + "Lurvanel" + '"' +
            ". Aus engem Set vun Zuelen, déi all Spillronn virgi ginn, muss de Spiller duurch "
            "schrëttweis Additioun, Sustraktioun, Multiplikatioun oder Divisioun eng ebenfalls "
            "virginn Zilzuel ermëttelen. Dobäi daerf a muss all Zahl an all Zwëschenergebnis just "
            "genau eemol benozt ginn.",
        "",
        "Beispill:",
        "=========",
        "",
        "Virginn Zuelen: 1, 2, 3, 4, 5, Zilzuel: 50",
        "",
        "Léisung (eng vu villäicht méi, déi méiglech sinn):",
        " 2  x  4  =   8",
        " 8  -  1  =   7",
        " 7  +  3  =  10",
        "10  x  5  =  50",
    };
}

TEST_F(Layout, RulesTextLineByLine)
{
    QPlainTextEdit *rules = window->memoRules;
    EXPECT_EQ(rules->geometry(), windowtest::DesignedPlace("memoRules"));
    EXPECT_TRUE(rules->isReadOnly());
    EXPECT_EQ(rules->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(rules->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(rules->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(rules->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    const QStringList lines = rules->toPlainText().split('\n');
    const QStringList expected = RulesLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

// The rules are shown in a monospaced face at 17 px in which all twelve lines fit the box: the
// first wraps at word boundaries, every other line takes one line on screen, the last one ends
// above the bottom edge, and the example's columns line up.
TEST_F(Layout, RulesFitTheirBoxInAMonospacedFace)
{
    QPlainTextEdit *rules = window->memoRules;
    rules->ensurePolished();
    const QFontInfo face(rules->font());
    std::cout << "rules face: " << face.family().toStdString() << ", " << face.pixelSize()
              << " px\n";
    EXPECT_TRUE(face.fixedPitch());
    EXPECT_EQ(face.pixelSize(), 17);
    EXPECT_TRUE(QStringList({"Consolas", "Inconsolata", "DejaVu Sans Mono", "Liberation Mono"})
                    .contains(face.family()))
        << face.family().toStdString();

    // Cursor rectangles are measured from the visible part, so the limits checked below mean
    // something only while the text is not scrolled.
    EXPECT_EQ(rules->verticalScrollBar()->value(), 0);
    QTextBlock block = rules->document()->firstBlock();
    // If the first paragraph did not wrap, the loop below would have no line end to check.
    ASSERT_GT(block.layout()->lineCount(), 1);
    // The length of a block includes its closing separator, hence the - 1.
    for (int i = 0; i < block.length() - 1; ++i) {
        // A wrapped line ends at a space: no word is broken.
        const QTextLine line = block.layout()->lineForTextPosition(i);
        // Looks at each screen line once, when i is its first character, and skips the last one,
        // which ends with the paragraph. For a line holding positions 0 to 79, the character at 79
        // must be the space.
        if (line.textStart() + line.textLength() < block.length() - 1 && i == line.textStart()) {
            EXPECT_EQ(block.text().at(line.textStart() + line.textLength() - 1), ' ');
        }
    }
    for (block = block.next(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    QTextCursor end(rules->document());
    end.movePosition(QTextCursor::End);
    // The cursor at the very end of the text marks the bottom of the last line; the one made from
    // the document alone stands at the very start.
    EXPECT_LE(rules->cursorRect(end).bottom(), rules->viewport()->height());
    EXPECT_GE(rules->cursorRect(QTextCursor(rules->document())).top(), 0);

    std::vector<int> equalsAt;
    // Blocks count from 0, so 8 is the first calculation, " 2  x  4  =   8". The underline made of
    // equals signs is block 3 and stays out.
    for (block = rules->document()->findBlockByNumber(8); block.isValid(); block = block.next()) {
        QTextCursor equals(block);
        // In all four lines the sign is the character at index 10, so in a face with equal widths
        // its left edge falls on the same x. Unequal widths would shift it from line to line.
        equals.setPosition(block.position() + static_cast<int>(block.text().indexOf('=')));
        equalsAt.push_back(rules->cursorRect(equals).left());
    }
    ASSERT_EQ(equalsAt.size(), 4U);
    EXPECT_EQ(std::count(equalsAt.begin(), equalsAt.end(), equalsAt.front()), 4);
}

TEST_F(Layout, AboutNoticeStartsHiddenWithItsPlaceholder)
{
    AboutNotice *notice = window->pnAbout;
    // The notice is a top-level window of its own, not a panel inside the main window.
    EXPECT_TRUE(notice->isWindow());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->title(), "Moventa.");
    // The placeholder that the layout stores, seen here because the notice has not been opened
    // yet.
    EXPECT_EQ(notice->text(), "Text");
    EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);
    // Not modal, so the main window still takes clicks while the notice is open.
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
}

} // namespace
