// The running instance's side of the hand-over: later starts' parameters arriving on the
// socket, from the event loop, into new list windows.
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "app/hand_over.h"
#include "app/main_form.h"
#include "app/transfer_receiver.h"
#include "app_test_support.h"
#include "options/options_file.h"
#include "platform/file_probe.h"
#include "platform/runtime_dir.h"
#include "platform/transfer_channel.h"
#include "tests/support/registry_dir.h"
#include "tests/support/scripted_ui.h"
#include "ui/filelist/name_list_form.h"

using brx::test::FileNames;
using namespace brx::ui;
using Params = std::vector<std::string>;

namespace {

QString Title(const std::string& path) { return QString::fromStdString(path); }

// A main window listening as the single instance would, in a private runtime folder of the
// test's own.
struct Instance {
    // Records what the program would have shown, for the tests to read back. It stands before form
    // and receiver, which use it, and so outlives them.
    brx::test::ScriptedUserInterface messages;
    brx::test::TempDir dir;
    brx::test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR"};
    std::string socket;
    TMainForm form{&messages};
    std::unique_ptr<TransferReceiver> receiver;
    int handOvers = 0;

    Instance() {
        // Must precede PrivateRuntimeDir, which then answers with the folder run/brixtol inside
        // dir; the socket and the hand-over list both live there.
        setenv("XDG_RUNTIME_DIR", dir.mkdir("run").c_str(), 1);
        socket = *brx::PrivateRuntimeDir() + "/" + brx::kTransferSocketName;
        // The handler counts a hand-over only after its parameters have been processed, so a
        // raised handOvers means the windows are already there to be checked.
        receiver = std::make_unique<TransferReceiver>(
            std::make_unique<brx::TransferListener>(socket), [this](const Params& strings) {
                ProcessTransferStrings(form, strings);
                ++handOvers;
            },
            messages);
        form.show();
    }
    // What a second start does, then the event loop until the instance has handled it.
    bool HandOver(const Params& parameters) {
        // The handler runs from the event loop, so the count cannot change between this line and
        // qWaitFor. False means either that sending failed or that nothing was handled within 5
        // seconds.
        const int before = handOvers;
        if (!brx::SendTransfer(socket, brx::EncodeTransfer(parameters).bytes)) return false;
        return QTest::qWaitFor([&] { return handOvers > before; }, 5000);
    }
};

}  // namespace

// Each test builds an Instance, which starts with no list windows, hands it parameters over the
// real socket and looks at the windows and messages that result. Most send from this thread
// through HandOver; the last three use threads of their own, because the event loop is held by a
// dialog, several senders must overlap, or the sender blocks until the receiver reads.
class HandOverTest : public QObject {
    Q_OBJECT

private slots:
    void init() { brx::test::ResetStore(); }

    void noParametersRestoreTheWindowAndChangeNothingElse() {
        Instance instance;
        TNameListForm* existing = instance.form.NewFileList();
        // Maximized first, so that the restoring done by an empty hand-over can be seen.
        instance.form.showMaximized();
        QVERIFY(instance.HandOver({}));
        QVERIFY(!instance.form.isMaximized());
        QVERIFY(instance.form.isVisible());
        QCOMPARE(instance.form.ListWindows(), std::vector<TNameListForm*>{existing});
    }

    void listAndSearchesEachGetANewWindow() {
        Instance instance;
        const std::string a = instance.dir.write("data/a.txt"), b = instance.dir.write("data/sub/b.txt");
        // The list names b before a, so the check below also shows that the file's order is kept
        // and not sorted.
        const std::string list = instance.dir.write("l.bxl", b + "\r\n" + a + "\r\n");
        // The counter is shared by all list windows of the program, so the expected titles are
        // relative to it: at 4, the two searches get 5 and 6. The window of the list file takes no
        // number.
        const int blank = TNameListForm::BlankListCount;
        // The switches are taken in either case. /S: looks in data alone and finds a; /sr: goes
        // into data/sub too and finds a and b.
        QVERIFY(instance.HandOver({"/l:" + list, "/S:" + instance.dir.file("data/*.txt"),
                                   "/sr:" + instance.dir.file("data/*.*")}));
        const std::vector<TNameListForm*> lists = instance.form.ListWindows();
        QCOMPARE(lists.size(), std::size_t{3});
        QCOMPARE(lists[0]->windowTitle(), Title(list));
        QCOMPARE(FileNames(*lists[0]), (Params{b, a}));
        QCOMPARE(lists[1]->windowTitle(), QStringLiteral("Blank list (%1)").arg(blank + 1));
        QCOMPARE(FileNames(*lists[1]), Params{a});
        QCOMPARE(lists[2]->windowTitle(), QStringLiteral("Blank list (%1)").arg(blank + 2));
        QCOMPARE(FileNames(*lists[2]), (Params{a, b}));
        QCOMPARE(lists[2]->OptionsSet.Filters, Params{"*.*"});
        QCOMPARE(lists[0]->PanelText(1), QStringLiteral("2"));  // refreshed
        QVERIFY(instance.messages.questions.empty());
    }

    void optionsGoToTheWindowActiveAtTheirTurn() {
        Instance instance;
        brx::OptionsSet set;
        set.Options = brx::DefaultOptionsRecord();
        set.Name = "handed*";
        const std::string options = instance.dir.file("set.bxs");
        brx::SaveOptionsSet(set, options);
        const std::string list = instance.dir.write("l.bxl", instance.dir.write("x") + "\r\n");
        // A new window starts with this name, so "default" or "handed*" tells which windows the
        // options file reached.
        instance.form.Defaults.Name = "default";
        TNameListForm* before = instance.form.NewFileList();

        // The options come first, while the window made above is still the active one; the list's
        // window opens after them and keeps the defaults.
        QVERIFY(instance.HandOver({"/O:" + options, "/L:" + list}));
        QCOMPARE(before->OptionsSet.Name, std::string("handed*"));
        QCOMPARE(instance.form.ListWindows().back()->OptionsSet.Name, std::string("default"));

        before->OptionsSet.Name = "default";
        // The other way round: the list opens a third window, which is active when /o: has its
        // turn, so the options go there and the first window keeps its name.
        QVERIFY(instance.HandOver({"/L:" + list, "/o:" + options}));
        QCOMPARE(instance.form.ListWindows().size(), std::size_t{3});
        QCOMPARE(instance.form.ListWindows().back()->OptionsSet.Name, std::string("handed*"));
        QCOMPARE(before->OptionsSet.Name, std::string("default"));
    }

    void whatNamesNothingLeavesNoTrace() {
        Instance instance;
        const std::string file = instance.dir.write("keep.txt");
        // One window is there beforehand, so that a count of 1 at the end means none was added and
        // none closed.
        instance.form.NewFileList();
        // "/R" renames nothing; a missing list or set, a bare name and an empty parameter
        // make no window.
        QVERIFY(instance.HandOver({"/R", "", "/L:" + instance.dir.file("none.bxl"),
                                   "/O:" + instance.dir.file("none.bxs"), file, "/Rxyz"}));
        QCOMPARE(instance.form.ListWindows().size(), std::size_t{1});
        QVERIFY(brx::FileExists(file));
        QVERIFY(instance.messages.questions.empty());
    }

    void eightCharacterAndLongParametersArriveWhole() {
        Instance instance;
        const std::string f = instance.dir.write("f"), g = instance.dir.write("g");
        instance.dir.write("x.bxl", f + "\r\n");
        // A folder name of 150 characters makes the second parameter far longer than the first, to
        // show that neither length is cut.
        const std::string deep = instance.dir.write(std::string(150, 'd') + "/list.bxl", g + "\r\n");
        const QString old = QDir::currentPath();
        // The relative x.bxl is looked up from the current folder. It must stay set until HandOver
        // returns, as the list is opened while that waits.
        QDir::setCurrent(QString::fromStdString(instance.dir.path()));
        const bool handed = instance.HandOver({"/L:x.bxl", "/L:" + deep});  // 8 characters, then 150 more
        // Put back before the first QVERIFY, which leaves the test at once on failure and would
        // keep later tests in this folder.
        QDir::setCurrent(old);
        QVERIFY(handed);
        const std::vector<TNameListForm*> lists = instance.form.ListWindows();
        QCOMPARE(lists.size(), std::size_t{2});
        // The title is the path as it was handed over, not made absolute.
        QCOMPARE(lists[0]->windowTitle(), QStringLiteral("x.bxl"));
        QCOMPARE(FileNames(*lists[0]), Params{f});
        QCOMPARE(lists[1]->windowTitle(), Title(deep));
        QCOMPARE(FileNames(*lists[1]), Params{g});
    }

    void theBrxtoleListIsDeletedAnyOtherListStays() {
        Instance instance;
        const std::string file = instance.dir.write("f.txt");
        // The path of the file written below as run/brixtol/Brixtol.tmp. The two others bear the
        // same name in another case and lie in other folders, so a deletion that went by the name
        // alone would take them too.
        const std::string own = brx::HandOverListFile(*brx::PrivateRuntimeDir());
        const std::string users = instance.dir.write("other/BRIXTOL.TMP", file + "\r\n");
        const std::string lower = instance.dir.write("brixtol.tmp", file + "\r\n");
        instance.dir.write("run/brixtol/Brixtol.tmp", file + "\r\n");
        // The program's own list goes last, so its window is the one back() returns.
        QVERIFY(instance.HandOver({"/L:" + users, "/L:" + lower, "/L:" + own}));
        QCOMPARE(instance.form.ListWindows().size(), std::size_t{3});
        QCOMPARE(instance.form.ListWindows().back()->windowTitle(), Title(own));
        QCOMPARE(FileNames(*instance.form.ListWindows().back()), Params{file});
        // The window above already holds the list's entry, so the file was read before it was
        // deleted.
        QVERIFY(!brx::FileExists(own));
        QVERIFY(brx::FileExists(users));
        QVERIFY(brx::FileExists(lower));
    }

    void aBadSearchIsToldAndTheNextParameterTaken() {
        Instance instance;
        const std::string file = instance.dir.write("f.txt");
        const std::string list = instance.dir.write("l.bxl", file + "\r\n");
        // The mask has no folder, which makes the search illegal; the valid list behind it shows
        // that processing goes on.
        QVERIFY(instance.HandOver({"/S:*.txt", "/L:" + list}));
        QCOMPARE(instance.messages.questions.size(), std::size_t{1});
        QCOMPARE(instance.messages.questions[0].caption, std::string("Brixtol error"));
        QCOMPARE(instance.messages.questions[0].text,
                 std::string("The command line parameter /S:*.txt was illegally formated\n\rFull path must be included!"));
        // Two windows, as the refused search leaves one of its own; the list's window is the last.
        QCOMPARE(instance.form.ListWindows().size(), std::size_t{2});
        QCOMPARE(FileNames(*instance.form.ListWindows().back()), Params{file});
    }

    void aHandOverArrivesWhileAModalDialogIsOpen() {
        Instance instance;
        const std::string list = instance.dir.write("l.bxl", instance.dir.write("f") + "\r\n");
        QDialog dialog(&instance.form);
        bool sent = false;
        // Fires once dialog.exec() runs its event loop, so the parameters are sent with the dialog
        // already open. Joining the thread before sent is read makes a plain bool enough.
        QTimer::singleShot(0, [&] {
            std::thread sender([&] { sent = bool(brx::SendTransfer(instance.socket, brx::EncodeTransfer({"/L:" + list}).bytes)); });
            sender.join();
            QTimer::singleShot(5000, &dialog, &QDialog::reject);  // a guard, should it never come
        });
        // Closes the dialog as accepted once the hand-over has been handled. If it never is, the
        // guard rejects the dialog after 5 seconds and the check on exec() fails.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (instance.handOvers > 0) dialog.accept();
        });
        poll.start(10);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(sent);
        QCOMPARE(instance.form.ListWindows().size(), std::size_t{1});
    }

    void sendersAtOnceArriveWholeEachInItsOwnWindows() {
        Instance instance;
        constexpr int kSenders = 6;
        std::vector<std::string> lists;
        for (int s = 0; s < kSenders; ++s)
            lists.push_back(instance.dir.write("l" + std::to_string(s) + ".bxl",
                                               instance.dir.write("f" + std::to_string(s)) + "\r\n"));
        std::vector<std::thread> senders;
        // char and not bool: vector<bool> packs its elements into shared bytes, and threads
        // writing neighbouring ones would race.
        std::vector<char> sent(kSenders, 0);
        for (int s = 0; s < kSenders; ++s)
            senders.emplace_back([&, s] {
                // Each sender names its own list twice, so its two windows carry the same title;
                // parameters mixed between senders would break up the pairs.
                sent[s] = bool(brx::SendTransfer(instance.socket,
                                                 brx::EncodeTransfer({"/L:" + lists[s], "/L:" + lists[s]}).bytes));
            });
        // The event loop stands still during the joins, so the hand-overs are handled in the wait
        // below.
        for (std::thread& t : senders) t.join();
        QVERIFY(std::all_of(sent.begin(), sent.end(), [](char ok) { return ok; }));
        QVERIFY(QTest::qWaitFor([&] { return instance.handOvers == kSenders; }, 5000));
        const std::vector<TNameListForm*> windows = instance.form.ListWindows();
        // Six senders with two lists each make 12 windows.
        QCOMPARE(windows.size(), std::size_t{2 * kSenders});
        // Each sender's two windows come one after the other.
        for (std::size_t i = 0; i < windows.size(); i += 2) QCOMPARE(windows[i]->windowTitle(), windows[i + 1]->windowTitle());
    }

    // A sender whose parameter never ends (or who sends more than any start can) is cut off
    // once past the limit, nothing of it reaches a window, the user is told, and the next
    // hand-over is taken as always.
    void aSenderBeyondTheLimitIsCutOffAndTold() {
        Instance instance;
        const std::size_t windows = instance.form.ListWindows().size();
        std::atomic<bool> cutOff{false};
        // Works on the bare socket, since the data must never be a complete transfer. It needs a
        // thread because send blocks when the buffer is full, until the event loop here reads on.
        std::thread sender([&] {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, instance.socket.c_str(), sizeof address.sun_path - 1);
            // Bounds each blocked send to 5 seconds. A timeout gives EAGAIN, which leaves cutOff
            // false, so a receiver that merely stops reading fails the test.
            const timeval timeout{5, 0};
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                const std::string characters(1 << 16, 'x');  // never an end of parameter
                // At most 64 MiB, or 1024 full blocks of 65536 bytes. Reaching the end without an
                // error also leaves cutOff false.
                for (std::size_t sent = 0; sent < (std::size_t{64} << 20);) {
                    // MSG_NOSIGNAL turns a closed connection into EPIPE; without it SIGPIPE would
                    // end the whole test program. A send may take fewer bytes than offered, so n
                    // is what gets added.
                    const ssize_t n = send(fd, characters.data(), characters.size(), MSG_NOSIGNAL);
                    if (n <= 0) {
                        cutOff = errno == EPIPE || errno == ECONNRESET;
                        break;
                    }
                    sent += static_cast<std::size_t>(n);
                }
            }
            close(fd);
        });
        const bool told = QTest::qWaitFor([&] { return !instance.messages.messages.empty(); }, 10000);
        // Joined before any check: a failing QVERIFY returns, and destroying a thread still
        // joinable calls std::terminate.
        sender.join();
        QVERIFY(told);
        QVERIFY(cutOff);
        QCOMPARE(instance.messages.messages.size(), std::size_t{1});
        QVERIFY(instance.messages.messages[0].find("cut off") != std::string::npos);
        QCOMPARE(instance.form.ListWindows().size(), windows);

        const std::string list = instance.dir.write("l.bxl", instance.dir.write("x") + "\r\n");
        // The same listener must still accept and process an ordinary transfer after dropping the
        // long one.
        QVERIFY(instance.HandOver({"/L:" + list}));
        QCOMPARE(instance.form.ListWindows().size(), windows + 1);
    }
};

BRX_APP_TEST_MAIN(HandOverTest)
#include "hand_over_test.moc"
