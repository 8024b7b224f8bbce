// A form of another program, for the end-to-end tests of pasting and typing into the window the user
// came from: a window titled "e2e form" with two fields. PasteField takes anything; NoPasteField
// refuses pasting, as confirmation fields of some sites do, and takes only typed keys. Each field
// writes its whole text to FOLDER/<name>.txt whenever it changes, and every paste that NoPasteField
// refused adds a line to FOLDER/refused.txt.
// Usage: formwindow FOLDER [FIELD], FIELD being the field that holds the focus at first.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

namespace {

QString outputFolder;

void record(const QString &name, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile file(QDir(outputFolder).filePath(name));
    if (file.open(QIODevice::WriteOnly | mode))
        file.write(bytes);
}

class NoPasteEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            record(QStringLiteral("refused.txt"), "paste\n", QIODevice::Append);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The middle button pastes the primary selection.
        if (event->button() != Qt::MiddleButton)
            QLineEdit::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *) override { }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    outputFolder = QString::fromLocal8Bit(argv[1]);
    QWidget window;
    window.setWindowTitle(QStringLiteral("e2e form"));
    auto *layout = new QVBoxLayout(&window);
    auto *pasteField = new QLineEdit(&window);
    auto *noPasteField = new NoPasteEdit(&window);
    noPasteField->setAcceptDrops(false);
    for (QLineEdit *field : std::initializer_list<QLineEdit *>{pasteField, noPasteField}) {
        field->setObjectName(field == pasteField ? QStringLiteral("PasteField") : QStringLiteral("NoPasteField"));
        field->setMinimumWidth(300);
        layout->addWidget(field);
        const QString file = field->objectName() + QStringLiteral(".txt");
        record(file, QByteArray(), QIODevice::Truncate);
        QObject::connect(field, &QLineEdit::textChanged, field,
                         [file](const QString &text) { record(file, text.toUtf8(), QIODevice::Truncate); });
    }
    if (argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("NoPasteField"))
        noPasteField->setFocus();
    else
        pasteField->setFocus();
    window.move(400, 400);
    window.show();
    return QApplication::exec();
}
