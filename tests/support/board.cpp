#include "tests/support/board.h"

#include "game/moventa.h"

#include <sstream>
#include <stdexcept>

namespace board {

using moventa::SettingsItem;

Board::Board()
{
    for (int i = 6; i <= moventa::NumberButtonCount; ++i) {
        numbers[i].visible = false;
    }
    for (int i = 5; i <= moventa::SolutionLineCount; ++i) {
        solutionLabels[i].visible = false;
        solutionEdits[i].visible = false;
    }
    answer.enabled = false;
    div.enabled = false;
    for (SettingsItem item :
         {SettingsItem::Numbers4, SettingsItem::Numbers5, SettingsItem::Numbers6,
          SettingsItem::Numbers8, SettingsItem::Max10, SettingsItem::Max20, SettingsItem::Max50,
          SettingsItem::Max100, SettingsItem::Operators1, SettingsItem::Operators2,
          SettingsItem::Operators3}) {
        settingsItems[item].checked = item == SettingsItem::Numbers5 ||
                                      item == SettingsItem::Max20 ||
                                      item == SettingsItem::Operators2;
    }
}

namespace {

template<typename Control, std::size_t N>
Control &At(std::array<Control, N> &controls, int index)
{
    if (index < 1 || static_cast<std::size_t>(index) >= N) {
        throw std::out_of_range("no control numbered " + std::to_string(index));
    }
    return controls[static_cast<std::size_t>(index)];
}

const char *YesNo(bool value)
{
    return value ? "yes" : "no";
}

std::string Describe(const std::optional<moventa::Colour> &colour)
{
    if (!colour) {
        return "standard";
    }
    return "rgb(" + std::to_string(colour->red) + "," + std::to_string(colour->green) + "," +
           std::to_string(colour->blue) + ")";
}

void Describe(std::ostream &out, const std::string &name, const Button &b)
{
    out << name << " caption='" << b.caption_ << "' enabled=" << YesNo(b.enabled)
        << " visible=" << YesNo(b.visible) << '\n';
}

void Describe(std::ostream &out, const std::string &name, const TextField &f)
{
    out << name << " text='" << f.text_ << "' visible=" << YesNo(f.visible)
        << " background=" << Describe(f.background) << '\n';
}

} // namespace

moventa::Button &Board::btNumber(int index)
{
    return At(numbers, index);
}

moventa::Label &Board::laSolution(int index)
{
    return At(solutionLabels, index);
}

moventa::TextField &Board::edSolution(int index)
{
    return At(solutionEdits, index);
}

moventa::MenuItem &Board::settingsItem(SettingsItem item)
{
    return settingsItems.at(item);
}

void Board::showMessage(std::string_view caption, std::string_view text, moventa::MessageKind kind)
{
    messages.push_back({std::string(caption), std::string(text), kind, describeControls()});
}

std::string Board::describe() const
{
    std::string all = describeControls();
    for (const Message &m : messages) {
        all += "message " + Box(m.caption, m.text, m.kind) + '\n';
    }
    return all;
}

std::string Board::describeControls() const
{
    std::ostringstream out;
    for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
        Describe(out, "btNumber" + std::to_string(i), numbers[i]);
    }
    for (int i = 1; i <= moventa::SolutionLineCount; ++i) {
        out << "laSolution" << i << " visible=" << YesNo(solutionLabels[i].visible) << '\n';
        Describe(out, "edSolution" + std::to_string(i), solutionEdits[i]);
    }
    Describe(out, "edResult", result);
    Describe(out, "edCorrect", correct);
    Describe(out, "btQuestion", question);
    Describe(out, "btAnswer", answer);
    Describe(out, "btMult", mult);
    Describe(out, "btDiv", div);
    out << "mSettings enabled=" << YesNo(settingsMenu.enabled) << '\n';
    for (const auto &[item, menuItem] : settingsItems) {
        out << "settings item " << static_cast<int>(item) << " checked=" << YesNo(menuItem.checked)
            << " enabled=" << YesNo(menuItem.enabled) << '\n';
    }
    out << "pnAbout text='" << about.text_ << "' visible=" << YesNo(about.visible) << '\n';
    out << "closed=" << YesNo(closed) << '\n';
    return out.str();
}

std::vector<int> Board::numberCaptions(int count) const
{
    std::vector<int> shown;
    for (int i = 1; i <= count; ++i) {
        if (!numbers[i].caption_.empty()) {
            shown.push_back(std::stoi(numbers[i].caption_));
        }
    }
    return shown;
}

std::string Box(std::string_view caption, std::string_view text, moventa::MessageKind kind)
{
    const char *kindName = kind == moventa::MessageKind::Error     ? "error"
                           : kind == moventa::MessageKind::Warning ? "warning"
                                                                   : "information";
    return std::string(caption) + " | " + std::string(text) + " | " + kindName;
}

std::vector<std::string> Boxes(const Board &board)
{
    std::vector<std::string> boxes;
    boxes.reserve(board.messages.size());
    for (const Message &m : board.messages) {
        boxes.push_back(Box(m.caption, m.text, m.kind));
    }
    return boxes;
}

Installed::Installed(Board &board)
{
    moventa::fMoventa = &board;
}

Installed::~Installed()
{
    moventa::fMoventa = nullptr;
}

} // namespace board

void moventa::PrintTo(Colour colour, std::ostream *out)
{
    *out << '(' << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ')';
}
