// The floor of start-up, memory and click-to-clipboard for a Qt Widgets window like ours: the same
// window, menu bar, controls, captions, faces and colours, and nothing else: no settings file, no
// pictures, no hints, no input limits, no right-click menus. What our window costs above this is
// what our own code adds.
#include "Looks.h"
#include "MainLayout.h"
#include "Prefectures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

QWidget *createControl(const ControlRow &row, QWidget *parent)
{
    // The member's type in the table says which kind of control stands there.
    switch (row.member.index()) {
    case 0: {
        auto *button = new QPushButton(QString::fromUtf8(row.caption), parent);
        applyLooks(button, row.looks);
        return button;
    }
    case 1:
        return new QToolButton(parent);
    case 2:
        return new QLineEdit(parent);
    case 3: {
        auto *list = new QComboBox(parent);
        for (const char *name : PrefectureList)
            list->addItem(QString::fromUtf8(name));
        list->setCurrentIndex(NoPrefecture);
        list->setMaxVisibleItems(DropDownCount);
        return list;
    }
    default: {
        auto *label = new QLabel(QString::fromUtf8(row.caption), parent);
        applyLooks(label, row.looks);
        return label;
    }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installFontSubstitutes();

    QMainWindow window(nullptr,
                       Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("てがるコピー帳"));

    auto *client = new QWidget(&window);
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setFont(designedFont(Face::Window));
    window.setCentralWidget(client);
    for (const ControlRow &row : MainControls) {
        QWidget *control = createControl(row, client);
        control->setObjectName(QString::fromLatin1(row.objectName));
        control->setGeometry(row.left, row.top, row.width, row.height);
    }
    for (const MenuItemRow &item : MainMenuItems)
        window.menuBar()->addAction(QString::fromUtf8(item.caption));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto *nameButton = client->findChild<QPushButton *>(QStringLiteral("NameBitBtn"));
    QObject::connect(nameButton, &QPushButton::clicked, &window,
                     [] { QGuiApplication::clipboard()->setText(QStringLiteral("山田 花子")); });

    window.show();
    return QApplication::exec();
}
