#include "MainWindowInputs.h"

#include "ByteLimitValidator.h"
#include "MainLayout.h"
#include "Prefectures.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Calls visit(input, member) for every input, with its value's member in PersonalData: a text's for
// the edits, the index's for the drop-down list.
template<typename Visit>
void forEachInput(const MainWindowUi &ui, Visit visit)
{
    for (const ControlRow &row : MainControls) {
        if (!row.value)
            continue;
        QWidget *input = control(ui, row);
        std::visit([&](auto member) { visit(input, member); }, *row.value);
    }
}

} // namespace

MainWindowInputs::MainWindowInputs(const MainWindowUi &ui)
    : m_ui(ui)
{
}

PersonalData MainWindowInputs::currentData() const
{
    PersonalData data;
    forEachInput(m_ui, [&](QWidget *input, auto member) {
        if constexpr (std::is_same_v<decltype(member), QString PersonalData::*>)
            data.*member = static_cast<QLineEdit *>(input)->text();
        else
            data.*member = static_cast<QComboBox *>(input)->currentIndex();
    });
    return data;
}

void MainWindowInputs::showValues(const PersonalData &data)
{
    forEachInput(m_ui, [&](QWidget *input, auto member) {
        if constexpr (std::is_same_v<decltype(member), QString PersonalData::*>) {
            ByteLimitValidator::setTextUnlimited(static_cast<QLineEdit *>(input), data.*member);
        } else {
            const qint32 index = data.*member;
            static_cast<QComboBox *>(input)->setCurrentIndex(isPrefectureIndex(index) ? index : NoPrefecture);
        }
    });
}

void MainWindowInputs::setAddress(qint32 prefecture, const QString &address)
{
    m_ui.prefectureList->setCurrentIndex(isPrefectureIndex(prefecture) ? prefecture : NoPrefecture);
    m_ui.addressLine1Edit->setText(address);
}
