#include "MainWindowInputs.h"

#include "EntryValidator.h"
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
            EntryValidator::setTextUnlimited(static_cast<QLineEdit *>(input), data.*member);
        } else {
            const qint32 index = data.*member;
            static_cast<QComboBox *>(input)->setCurrentIndex(isPrefectureIndex(index) ? index : NoPrefecture);
        }
    });
}

void MainWindowInputs::setAddress(qint32 prefecture, const QString &address)
{
    m_ui.prefectureList->setCurrentIndex(isPrefectureIndex(prefecture) ? prefecture : NoPrefecture);
    // Not setText, which would end the input's undo history.
    QLineEdit *edit = m_ui.addressLine1Edit;
    if (edit->text() != address) {
        edit->selectAll();
        edit->insert(address);
        // The address shows from its start; moving the cursor also closes the step, so that what is
        // typed next is undone on its own.
        edit->setCursorPosition(0);
    }
}

void MainWindowInputs::stepAddress(Step step, qint32 prefecture, const QString &address)
{
    m_ui.prefectureList->setCurrentIndex(isPrefectureIndex(prefecture) ? prefecture : NoPrefecture);
    QLineEdit *edit = m_ui.addressLine1Edit;
    if (edit->text() == address)
        return;
    if (step == Step::Undo)
        edit->undo();
    else
        edit->redo();
    // A history that does not lead there still gets there, as a step of its own.
    if (edit->text() != address) {
        edit->selectAll();
        edit->insert(address);
    }
}
