#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Declares `variable` as the child `name` of type `Type` below `root`, and fails the running test
// function, naming the child, when there is none: a renamed or missing widget is one failed test,
// not a crashed test binary.
//     FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
#define FIND_CHILD(Type, variable, root, name)                                                     \
    Type *variable = (root)->template findChild<Type *>(name);                                     \
    QVERIFY2(variable, qPrintable(QStringLiteral("no child ") + (name)))
