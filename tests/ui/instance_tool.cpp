// Takes part in the single-instance guard from a process of its own, so that a test can kill it, or run
// it as another user. Prints one line on what happened, then a line "rung" for each ring, until killed.
//   instance_tool start SETTINGS_PATH   a start of the program: "alone", "handed over" or "held elsewhere"
//   instance_tool lock FOLDER           holds the lock of FOLDER/Setting.ini and answers nobody: "held"
//   instance_tool squat NAME            listens under a doorbell's name: "listening" or "taken"
#include "SingleInstance.h"
#include "platform/InstanceLock.h"
#include "platform/LocalDoorbell.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3)
        return 2;
    QTextStream out(stdout);
    const auto say = [&out](const char *line) {
        out << line << Qt::endl;
        std::fflush(stdout);
    };
    const auto rung = [&say] { say("rung"); };

    if (args[1] == u"start") {
        SingleInstance instance(args[2]);
        QObject::connect(&instance, &SingleInstance::anotherInstanceStarted, &application, rung);
        switch (instance.outcome()) {
        case SingleInstance::Outcome::Alone:
            say("alone");
            return QCoreApplication::exec();
        case SingleInstance::Outcome::HandedOver:
            say("handed over");
            return 0;
        case SingleInstance::Outcome::HeldElsewhere:
            say("held elsewhere");
            return 0;
        }
    }
    if (args[1] == u"lock") {
        InstanceLock lock(args[2], QStringLiteral("Setting.ini"));
        say(lock.tryLock() == InstanceLock::State::Held ? "held" : "not held");
        return QCoreApplication::exec();
    }
    if (args[1] == u"squat") {
        LocalDoorbell doorbell(rung);
        say(doorbell.listen(args[2]) ? "listening" : "taken");
        return QCoreApplication::exec();
    }
    return 2;
}
