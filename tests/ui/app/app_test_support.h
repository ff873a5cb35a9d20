#pragma once
// Shared by the main window's tests: a private settings store for the whole test program
// (set before anything reads it), emptied between tests, and a way through modal boxes.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "ui/filelist/name_list_form.h"

namespace brx::test {

inline QTemporaryDir& StoreDir() {
    static QTemporaryDir dir;
    return dir;
}

// Every value of every hive gone, as on a machine where Brixtol never ran.
inline void ResetStore() {
    QDir(StoreDir().path()).removeRecursively();
    QDir().mkpath(StoreDir().path());
}

inline Registry LoadedStore() {
    Registry reg;
    (void)reg.Load();
    return reg;
}

// The full paths of a list window's entries, in list order.
inline std::vector<std::string> FileNames(const ui::TNameListForm& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.Files.Count(); ++i) names.push_back(list.Files.Items(i).FullPath());
    return names;
}

// Runs handle on the next modal window that opens (once it is up), so that code which
// shows a modal dialog can be driven without blocking the test.
inline void OnNextModal(std::function<void(QWidget&)> handle) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            handle(*modal);
        }
    });
    timer->start();
}

}  // namespace brx::test

// main() of a test program: the store lives in a temporary folder before the first read.
#define BRX_APP_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char** argv) {                                                  \
        qputenv("BRIXTOL_REGISTRY_DIR", brx::test::StoreDir().path().toLocal8Bit());   \
        QApplication app(argc, argv);                                                  \
        QApplication::setApplicationName(QStringLiteral("Brixtol"));                   \
        TestClass test;                                                                \
        return QTest::qExec(&test, argc, argv);                                        \
    }
