/*
 * Checks how the programs of one user find each other and pass on a parameter list. The tests
 * build up from the meeting place: PrivateRuntimeDir settles a folder, InstanceLock shows whether
 * another program holds it, and TransferListener takes over a Unix socket what SendTransfer
 * writes. Receive plays the listening side for the socket tests, and SendRaw a sender whose stream
 * is cut off. Folders and connections of another user must be turned down, which is checked in
 * full only when the tests run as root.
 */
#include "platform/transfer_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/instance_lock.h"
#include "platform/runtime_dir.h"
#include "tests/support/registry_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Accepts and reads until count transmissions have ended or broken, or five seconds pass.
struct Received {
    std::vector<std::vector<std::string>> complete;
    int broken = 0;
};
// Works on one thread, so Accept and ReadAvailable have to return at once when nothing is waiting.
// A timeout is not reported as such: the result then holds fewer entries than count, so callers
// check the size before they look at an entry.
Received Receive(TransferListener& listener, std::size_t count) {
    Received received;
    std::vector<TransferConnection> open;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (received.complete.size() + received.broken < count &&
           std::chrono::steady_clock::now() < deadline) {
        // Built anew each round because open grows and shrinks. The returned events are not looked
        // at: poll only ends the wait, and the listener and every open connection are tried after
        // it.
        std::vector<pollfd> fds{{listener.Fd(), POLLIN, 0}};
        for (const TransferConnection& c : open) fds.push_back({c.Fd(), POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        while (std::optional<TransferConnection> c = listener.Accept()) open.push_back(std::move(*c));
        // The index moves on only past a pending connection. After an erase the next one has slid
        // into place i, and a step forward would miss it.
        for (std::size_t i = 0; i < open.size();) {
            const TransferConnection::ReadState state = open[i].ReadAvailable();
            if (state == TransferConnection::ReadState::Pending) {
                ++i;
                continue;
            }
            if (state == TransferConnection::ReadState::Complete)
                received.complete.push_back(open[i].Parameters());
            else
                ++received.broken;
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return received;
}

// Connects and writes raw bytes, then closes.
void SendRaw(const std::string& path, const std::string& bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The backlog of the listener takes the connection and the socket buffer the bytes, so this
    // works before anyone accepts. A failed ASSERT leaves only this function; the calling test
    // goes on.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // What was written stays readable after this. The reader then meets the end of the stream and
    // learns that nothing more comes.
    close(fd);
}

TEST(PrivateRuntimeDir, MadePrivateInTheRuntimeFolderOrTheTempFolder) {
    TempDir temp;
    ScopedEnv runtime("XDG_RUNTIME_DIR"), tmpdir("TMPDIR");
    setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
    EXPECT_EQ(PrivateRuntimeDir(), temp.path() + "/brixtol");
    struct stat st {};
    ASSERT_EQ(lstat((temp.path() + "/brixtol").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder of ours with rights for others is closed.
    chmod((temp.path() + "/brixtol").c_str(), 0777);
    EXPECT_EQ(PrivateRuntimeDir(), temp.path() + "/brixtol");
    ASSERT_EQ(lstat((temp.path() + "/brixtol").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temp.path().c_str(), 1);
    // The temporary folder is shared between users, so the name carries the user id there: user
    // 1000 gets brixtol-1000.
    const std::string inTemp = temp.path() + "/brixtol-" + std::to_string(geteuid());
    EXPECT_EQ(PrivateRuntimeDir(), inTemp);
    EXPECT_EQ(HandOverListFile(inTemp), inTemp + "/Brixtol.tmp");
}

// The link leads to a real folder, so it is refused for being a link and not for a missing target.
// With XDG_RUNTIME_DIR set, the temporary folder is no way out: the answer is nullopt.
TEST(PrivateRuntimeDir, RefusesALinkOrAFileInItsPlace) {
    TempDir temp;
    ScopedEnv runtime("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
    temp.mkdir("elsewhere");
    ASSERT_EQ(symlink(temp.file("elsewhere").c_str(), temp.file("brixtol").c_str()), 0);
    EXPECT_EQ(PrivateRuntimeDir(), std::nullopt);
    unlink(temp.file("brixtol").c_str());
    temp.write("brixtol", "not a folder");
    EXPECT_EQ(PrivateRuntimeDir(), std::nullopt);
}

// Without XDG_RUNTIME_DIR, brixtol-<uid> in the temporary folder may already be another
// user's, or a link: this user's programs then meet in a folder of a private name, the one
// whose lock a running instance holds.
TEST(PrivateRuntimeDir, AFolderTakenInTheTempFolderGivesWayToAPrivateOne) {
    TempDir temp;
    chmod(temp.path().c_str(), 01777);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr), tmpdir("TMPDIR", temp.path().c_str());
    // Tells the outcome as a bool because the check also runs through RunUnprivileged, which hands
    // one back. With taken false it puts the link in place itself; with taken true the caller has
    // already made the foreign folder.
    const auto check = [&](bool taken) {
        const std::string uid = std::to_string(geteuid());
        const std::string usual = temp.path() + "/brixtol-" + uid;
        if (!taken && symlink(temp.path().c_str(), usual.c_str()) != 0) return false;
        const std::optional<std::string> dir = PrivateRuntimeDir();
        struct stat st {};
        // The private name is the usual one with a hyphen and six more characters, seven in all:
        // brixtol-1000 could become brixtol-1000-a1B2c3.
        if (!dir || dir->rfind(usual + "-", 0) != 0 || dir->size() != usual.size() + 7 ||
            lstat(dir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 0777) != 0700)
            return false;
        // Found again by the next program; and through its lock while an instance holds it,
        // even when another folder of the kind comes first by name.
        if (PrivateRuntimeDir() != dir) return false;
        InstanceLock lock(*dir + "/" + kInstanceLockName);
        if (lock.State() != InstanceLock::LockState::Acquired) return false;
        const std::string earlier = usual + "-000000";
        if (mkdir(earlier.c_str(), 0700) != 0) return false;
        const bool found = PrivateRuntimeDir() == dir;
        rmdir(earlier.c_str());
        return found;
    };
    EXPECT_TRUE(check(false));  // a link in its place
    if (geteuid() != 0) return;
    // A folder that another user made in its place, for root and for "nobody".
    for (const uid_t user : {uid_t{0}, test::UnprivilegedAccount() ? test::UnprivilegedAccount()->uid : uid_t{0}}) {
        // Root meets a folder of kStrangerUid, the unprivileged account one of root's. Without
        // such an account the list holds root twice and RunUnprivileged is not called.
        const std::string usual = temp.path() + "/brixtol-" + std::to_string(user);
        // For root this clears the link that check(false) left; remove_all takes the link itself
        // and not the folder it leads to.
        std::filesystem::remove_all(usual);
        ASSERT_EQ(mkdir(usual.c_str(), 0700), 0);
        ASSERT_EQ(chown(usual.c_str(), user == 0 ? test::kStrangerUid : 0, 0), 0);
        EXPECT_EQ(user == 0 ? check(true) : test::RunUnprivileged([&] { return check(true); }), true) << user;
    }
}

TEST(InstanceLock, OneHolderAtATimeAndFreedWithIt) {
    TempDir temp;
    const std::string file = temp.file(kInstanceLockName);
    {
        InstanceLock first(file);
        EXPECT_EQ(first.State(), InstanceLock::LockState::Acquired);
        InstanceLock second(file);  // another open file description, as in another process
        EXPECT_EQ(second.State(), InstanceLock::LockState::HeldElsewhere);
    }
    InstanceLock again(file);
    EXPECT_EQ(again.State(), InstanceLock::LockState::Acquired);
    EXPECT_EQ(InstanceLock(temp.file("missing/lock")).State(), InstanceLock::LockState::Unavailable);
}

TEST(InstanceLock, AKilledHolderLeavesTheLockFree) {
    TempDir temp;
    const std::string file = temp.file(kInstanceLockName);
    // The child tells through a pipe once it holds the lock: a probe of the parent's while the
    // child tries would take the lock for a moment and leave the child without it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        InstanceLock held(file);
        const char state = held.State() == InstanceLock::LockState::Acquired ? 'y' : 'n';
        (void)!write(ready[1], &state, 1);
        // Waits with the lock held until SIGKILL comes. No destructor runs then, so only the
        // kernel can free the lock.
        pause();
        _exit(0);
    }
    // The parent must give up its copy of the write end: while that is open, read would wait
    // forever for a child that died instead of returning 0.
    close(ready[1]);
    char state = 0;
    EXPECT_EQ(read(ready[0], &state, 1), 1);  // 0 when the child ended without telling
    close(ready[0]);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(InstanceLock(file).State(), InstanceLock::LockState::HeldElsewhere);
    kill(child, SIGKILL);
    // kill only sends the signal. Waiting for the child makes sure that its files are closed
    // before the lock is tried again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(InstanceLock(file).State(), InstanceLock::LockState::Acquired);
}

TEST(TransferChannel, OneTransmissionArrivesWhole) {
    TempDir temp;
    const std::string path = temp.file(kTransferSocketName);
    TransferListener listener(path);
    ASSERT_TRUE(listener.Result()) << listener.Result().error;
    const std::vector<std::string> parameters = {"/L:/tmp/a list.bxl", "/S:/data/*.*", "/R"};
    ASSERT_TRUE(SendTransfer(path, EncodeTransfer(parameters).bytes));
    const Received received = Receive(listener, 1);
    ASSERT_EQ(received.complete.size(), 1u);
    EXPECT_EQ(received.complete[0], parameters);
}

TEST(TransferChannel, SendersAtTheSameMomentNeverMix) {
    TempDir temp;
    const std::string path = temp.file(kTransferSocketName);
    TransferListener listener(path);
    ASSERT_TRUE(listener.Result());
    constexpr int kSenders = 8;
    std::vector<std::vector<std::string>> sent(kSenders);
    for (int s = 0; s < kSenders; ++s)
        for (int p = 0; p < 200; ++p)
            sent[s].push_back("/L:/sender" + std::to_string(s) + "/list" + std::to_string(p));
    std::vector<std::thread> senders;
    // s is captured by value because the loop changes it. The references to path and sent hold
    // because the threads are joined before either goes.
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] { EXPECT_TRUE(SendTransfer(path, EncodeTransfer(sent[s]).bytes)); });
    const Received received = Receive(listener, kSenders);
    // Joined before the ASSERT below, since leaving the test with a joinable thread would end the
    // whole program.
    for (std::thread& t : senders) t.join();
    ASSERT_EQ(received.complete.size(), static_cast<std::size_t>(kSenders));
    for (const std::vector<std::string>& parameters : received.complete)
        EXPECT_NE(std::find(sent.begin(), sent.end(), parameters), sent.end());
}

TEST(TransferChannel, AStreamThatBreaksOffCountsForNothing) {
    TempDir temp;
    const std::string path = temp.file(kTransferSocketName);
    TransferListener listener(path);
    ASSERT_TRUE(listener.Result());
    // Thirteen characters make two chunks, so the stream has 32 bytes: two chunks, the end of the
    // parameter and the final end. The first cut leaves 24, a finished parameter without the final
    // end; the second leaves 29, with five of the last eight bytes.
    const std::string whole = EncodeTransfer({"/L:/tmp/x.bxl"}).bytes;
    SendRaw(path, whole.substr(0, whole.size() - 8));  // without its end
    SendRaw(path, whole.substr(0, whole.size() - 3));  // the end message cut
    const Received received = Receive(listener, 2);
    EXPECT_TRUE(received.complete.empty());
    EXPECT_EQ(received.broken, 2);
}

TEST(TransferChannel, AStaleSocketFileIsReplaced) {
    TempDir temp;
    const std::string path = temp.file(kTransferSocketName);
    { TransferListener gone(path); }
    temp.write(kTransferSocketName, "left behind");  // whatever a killed instance left
    // bind fails on a name that exists, so the old entry, here not even a socket, has to be gone
    // before the listener can take the path.
    TransferListener listener(path);
    ASSERT_TRUE(listener.Result()) << listener.Result().error;
    ASSERT_TRUE(SendTransfer(path, EncodeTransfer({"/R"}).bytes));
    EXPECT_EQ(Receive(listener, 1).complete.size(), 1u);
}

TEST(TransferChannel, NobodyListeningIsAFailure) {
    TempDir temp;
    // Even an empty list encodes to the eight bytes of the final end, so the failure comes from
    // the connection: first there is no file, then a plain file that nobody listens on.
    EXPECT_FALSE(SendTransfer(temp.file(kTransferSocketName), EncodeTransfer({}).bytes));
    temp.write(kTransferSocketName);
    EXPECT_FALSE(SendTransfer(temp.file(kTransferSocketName), EncodeTransfer({}).bytes));
}

TEST(TransferChannel, ThePeerCheckKnowsItsOwnUser) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(PeerIsOwnUser(pair[0]));
    close(pair[0]);
    close(pair[1]);
    EXPECT_FALSE(PeerIsOwnUser(-1));
}

TEST(TransferChannel, AConnectionOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user (nobody)";
    TempDir temp;
    chmod(temp.path().c_str(), 0755);  // only the peer check stands in the other user's way
    const std::string path = temp.file(kTransferSocketName);
    TransferListener listener(path);
    ASSERT_TRUE(listener.Result());
    chmod(path.c_str(), 0777);
    const std::string stream = EncodeTransfer({"/L:/tmp/planted.bxl"}).bytes;
    const std::optional<bool> sent = test::RunUnprivileged([&] { return bool(SendTransfer(path, stream)); });
    if (!sent) GTEST_SKIP() << "this machine has no user nobody";
    // The kernel completes the connection before Accept looks at it, so the sender sees success
    // although it is about to be refused.
    ASSERT_TRUE(*sent) << "the other user could not even connect";
    // Its connection is closed unread; one of our own still gets through.
    EXPECT_EQ(listener.Accept(), std::nullopt);
    ASSERT_TRUE(SendTransfer(path, EncodeTransfer({"/R"}).bytes));
    const Received received = Receive(listener, 1);
    ASSERT_EQ(received.complete.size(), 1u);
    EXPECT_EQ(received.complete[0], std::vector<std::string>{"/R"});
}

}  // namespace
}  // namespace brx
