// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/qt_controls.h"

#include "window/about_notice.h"
#include "window/stored_faces.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <utility>

namespace moventa {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void QtButton::setCaption(std::string_view caption)
{
    m_button->setText(FromUtf8(caption));
}

std::string QtButton::caption() const
{
    return m_button->text().toStdString();
}

void QtButton::setEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
}

bool QtButton::isEnabled() const
{
    return m_button->isEnabled();
}

void QtButton::setVisible(bool visible)
{
    m_button->setVisible(visible);
}

QtTextField::QtTextField(QLineEdit *field) : m_field(field), m_standard(field->palette()) {}

void QtTextField::setText(std::string_view text)
{
    m_field->setText(FromUtf8(text));
    if (m_watcher != nullptr) {
        m_watcher->textWritten(m_field);
    }
}

std::string QtTextField::text() const
{
    return m_field->text().toStdString();
}

void QtTextField::setVisible(bool visible)
{
    m_field->setVisible(visible);
}

// On a background of its own the text is dark whatever the desktop's theme: the score's red,
// yellow and green are light colours, on which a dark theme's light text could not be read.
void QtTextField::setBackground(Colour colour)
{
    QPalette coloured = m_field->palette();
    coloured.setColor(QPalette::Base, QColor(colour.red, colour.green, colour.blue));
    coloured.setColor(QPalette::Text, Qt::black);
    m_field->setPalette(coloured);
    if (m_watcher != nullptr) {
        m_watcher->backgroundSet(m_field, colour);
    }
}

void QtTextField::resetBackground()
{
    m_field->setPalette(m_standard);
    if (m_watcher != nullptr) {
        m_watcher->backgroundSet(m_field, std::nullopt);
    }
}

void QtLabel::setVisible(bool visible)
{
    m_label->setVisible(visible);
}

void QtMenuItem::setChecked(bool checked)
{
    m_action->setChecked(checked);
}

bool QtMenuItem::isChecked() const
{
    return m_action->isChecked();
}

void QtMenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool QtNotice::isVisible() const
{
    return m_notice->isVisible();
}

void QtNotice::setText(std::string_view text)
{
    m_notice->setText(FromUtf8(text));
}

void QtNotice::setVisible(bool visible)
{
    m_notice->setVisible(visible);
}

namespace {

// One adapter for each widget of an array, in the same order.
template<typename Adapter, typename Widget, std::size_t Count, std::size_t... Index>
std::array<Adapter, Count> AdaptEach(const std::array<Widget *, Count> &widgets,
                                     std::index_sequence<Index...> /*unused*/)
{
    return {Adapter(widgets[Index])...};
}

template<typename Adapter, typename Widget, std::size_t Count>
std::array<Adapter, Count> AdaptEach(const std::array<Widget *, Count> &widgets)
{
    return AdaptEach<Adapter>(widgets, std::make_index_sequence<Count>());
}

} // namespace

QtForm::QtForm(const FormWidgets &widgets)
    : m_window(widgets.window), m_numbers(AdaptEach<QtButton>(widgets.numbers)),
      m_solutionLabels(AdaptEach<QtLabel>(widgets.solutionLabels)),
      m_solutionEdits(AdaptEach<QtTextField>(widgets.solutionEdits)), m_result(widgets.result),
      m_correct(widgets.correct), m_question(widgets.question), m_answer(widgets.answer),
      m_mult(widgets.mult), m_div(widgets.div), m_settingsMenu(widgets.settingsMenu),
      m_settingsItems(AdaptEach<QtMenuItem>(widgets.settingsItems)), m_about(widgets.about)
{}

// Every message has a box of its own, made for it and gone when it is answered. The style gives
// each new OK button a new icon, whose pixmaps the toolkit's pixmap cache would keep track of for
// every box ever shown; the buttons show the first box's icon instead, the same picture, so that
// the memory stays bounded however long the game is played. (A single box shown again for every
// message is no way out: the toolkit keeps a connection for each time its window was activated.)
void QtForm::showMessage(std::string_view caption, std::string_view text, MessageKind kind)
{
    QMessageBox box(IconOf(kind), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, m_window);
    InheritFace(box);
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    if (m_okIcon.isNull()) {
        m_okIcon = ok->icon();
    } else {
        ok->setIcon(m_okIcon);
    }
    box.exec();
}

std::string QtForm::decimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

void QtForm::watchFields(FieldWatcher &watcher)
{
    for (QtTextField &line : m_solutionEdits) {
        line.setWatcher(&watcher);
    }
    m_correct.setWatcher(&watcher);
}

void QtForm::closeWindow()
{
    m_window->close();
}

} // namespace moventa
