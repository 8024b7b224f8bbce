#pragma once

#include "PersonalInputs.h"

struct MainWindowUi;

// The main window's fifteen inputs, the one place where the values live while the program runs. Each
// input is bound to its value by its row of the layout table.
class MainWindowInputs : public PersonalInputs
{
public:
    explicit MainWindowInputs(const MainWindowUi &ui);

    PersonalData currentData() const override;
    void setAddress(qint32 prefecture, const QString &address) override;
    void stepAddress(Step step, qint32 prefecture, const QString &address) override;

    // Shows the values as loaded: a text longer than its input's limit whole, and a prefecture index
    // outside the list as no choice.
    void showValues(const PersonalData &data);

private:
    const MainWindowUi &m_ui;
};
