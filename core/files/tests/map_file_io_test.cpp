/*
 * Tests reading map files from disk, the messages built from a failure, saving a file as a whole,
 * and turning a grid of marks into map text. A fixture gives each test a fresh folder under /tmp
 * and deletes it afterwards; the saving tests list that folder to show no temporary file is left.
 * Several cases rely on Linux paths such as /proc and /dev and on fork and per-process file size
 * limits.
 */
#include "folder_contents.h"
#include "map_file_cases.h"

#include "core/files/atomic_file.h"
#include "core/files/map_file_messages.h"
#include "core/files/map_file_reader.h"
#include "core/files/map_text.h"
#include "core/files/marked_map.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class MapFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; the
        // ASSERT ends the test at once if the folder could not be made.
        char name[] = "/tmp/map_files_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    // Removes the folder with everything in it, also after a test that failed half-way.
    void TearDown() override { fs::remove_all(folder); }

    // The folder's entries, to see that no temporary file is left behind.
    std::vector<std::string> Entries() const { return EntriesOf(folder); }

    fs::path folder;
};

// The border is given as "e 3 1" and comes back as {1, 3}: the reader stores the smaller region
// first.
TEST_F(MapFiles, ReadsAFile) {
    Put(folder / "map.col", "p edge 3 1\ne 3 1\n");
    const MapReadResult read = ReadMapFile(folder / "map.col");
    ASSERT_TRUE(read.Ok()) << read.Error.What;
    EXPECT_EQ(read.Map.VertexCount, 3);
    EXPECT_EQ(read.Map.Borders, (std::vector<Border>{{1, 3}}));
}

TEST_F(MapFiles, RefusesWhatIsNoReadableMapFile) {
    // Exactly MaxMapFileBytes long: MaxMapFileBytes - 12 bytes of one comment line "c ccc…", then
    // the 12 bytes "\n", "p edge 1 0" and "\n". The largest allowed file must still read.
    Put(folder / "largest.col",
        std::string(MaxMapFileBytes - 12, 'c').replace(1, 1, " ") + "\np edge 1 0\n");
    ASSERT_EQ(fs::file_size(folder / "largest.col"), MaxMapFileBytes);
    EXPECT_TRUE(ReadMapFile(folder / "largest.col").Ok());

    // A sparse file of ten gigabytes: refused by its size at once, never read.
    { std::ofstream(folder / "huge.col"); }
    // 10 << 30 bytes is 10 GiB; resizing an empty file this way allocates no disk blocks.
    fs::resize_file(folder / "huge.col", std::uintmax_t{10} << 30);
    // One byte over the limit and nothing but line ends, so only its size can make it fail.
    Put(folder / "just_too_large.col", std::string(MaxMapFileBytes + 1, '\n'));

    const std::string tooLarge = "файл больше 1 МиБ, а карта из 100 областей намного меньше";
    const struct {
        std::string Path;
        std::string What;
    } cases[] = {
        {folder / "missing.col", "нет такого файла или папки"},
        {folder, "это папка, а не файл"},
        {folder / "missing" / "map.col", "нет такого файла или папки"},
        {folder / "huge.col", tooLarge},
        {folder / "just_too_large.col", tooLarge},
        // Endless, and no regular file: refused unread.
        {"/dev/zero", "это устройство, а не обычный файл"},
        // Opens, but reading its start fails.
        {"/proc/self/mem", "ошибка ввода-вывода"},
        {"", "нет такого файла или папки"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Path);
        const MapReadResult read = ReadMapFile(bad.Path);
        EXPECT_FALSE(read.Ok());
        EXPECT_EQ(read.Error.Line, 0);
        EXPECT_EQ(read.Error.What, bad.What);
    }
}

// Nothing ever opens the pipe for writing, so a reader that waited for data would not return; the
// expected message names the file type instead.
TEST_F(MapFiles, RefusesAPipeNobodyWritesTo) {
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const MapReadResult read = ReadMapFile(folder / "pipe");
    EXPECT_EQ(read.Error.What, "это именованный канал, а не обычный файл");
}

// A line of 0 drops the ", строка N" part; every message ends with a full stop.
TEST(MapFileMessages, NameTheFileTheLineAndTheReason) {
    EXPECT_EQ(OpenFailedMessage("/home/a/map.col", {7, "область 2 граничит сама с собой"}),
              "Не удалось открыть карту из файла «/home/a/map.col», строка 7: область 2 граничит "
              "сама с собой.");
    EXPECT_EQ(OpenFailedMessage("map.col", {0, "файл пуст"}),
              "Не удалось открыть карту из файла «map.col»: файл пуст.");
    EXPECT_EQ(SaveFailedMessage("/proc/map.col", "нет прав доступа"),
              "Не удалось сохранить карту в файл «/proc/map.col»: нет прав доступа.");
}

TEST_F(MapFiles, SavingCreatesOrReplacesTheWholeFile) {
    const fs::path path = folder / "map.col";
    EXPECT_EQ(WriteFileAtomically(path, "first\n").Error, "");
    EXPECT_EQ(Contents(path), "first\n");
    // An unusual mode, so the check after the second save shows the replacement keeps the old
    // file's mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteFileAtomically(path, "second\n").Error, "");
    EXPECT_EQ(Contents(path), "second\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"map.col"}));

    // A relative link, resolved inside the folder; saving through it must replace the target and
    // leave the link a link.
    fs::create_symlink("map.col", folder / "link.col");
    EXPECT_EQ(WriteFileAtomically(folder / "link.col", "third\n").Error, "");
    EXPECT_TRUE(fs::is_symlink(folder / "link.col"));
    EXPECT_EQ(Contents(path), "third\n");
}

// After each failed save the old contents stay and the folder holds only what was there before.
TEST_F(MapFiles, AFailedSaveLeavesTheOldFileAndNothingElse) {
    const fs::path path = folder / "map.col";
    Put(path, "old\n");
    fs::create_directory(folder / "sub");
    const struct {
        std::string Path;
        std::string What;
    } cases[] = {
        {folder / "sub", "это папка, а не файл"},
        {folder / "missing" / "map.col", "нет такого файла или папки"},
        {path.string() + "/inside.col", "часть пути — не папка"},
        // Read-only for everyone, root too; and nothing can be created under /proc.
        {"/proc/version", "файл только для чтения"},
        {"/proc/map.col", "нет такого файла или папки"},
        {"/dev/null", "это устройство, а не обычный файл"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Path);
        EXPECT_EQ(WriteFileAtomically(bad.Path, "new\n").Error, bad.What);
    }
    EXPECT_EQ(Contents(path), "old\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"map.col", "sub"}));
    EXPECT_NE(Contents("/proc/version"), "new\n");
}

// The disk filling up half-way through: a child process may write files of a few kilobytes only.
TEST_F(MapFiles, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
    const fs::path path = folder / "map.col";
    Put(path, "old\n");
    // Only the child gets the small file size limit, so the test process itself can still write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process; ignored, the
        // write fails with an error the saver can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        // Soft and hard limit of 4096 bytes, far below the 100000 bytes the child tries to save.
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string what = WriteFileAtomically(path, std::string(100000, 'e')).Error;
        // _exit skips the exit handlers and buffered output copied from the parent; status 0 means
        // the expected message came back.
        _exit(what == "файл больше, чем разрешено записывать" ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child and needs a normal exit with status 0 before it checks that
    // the old file and the folder are unchanged.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Contents(path), "old\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"map.col"}));
}

// With 5 regions: (2, 1) and (3, 1) are above the diagonal and give {1, 2} and {1, 3}; (4, 2)
// gives {2, 4}; (1, 2) and (2, 4) mirror marks above them and count no further; (1, 4) has no (4,
// 1) and is the one unmirrored mark; (3, 3) is the one on the diagonal; (6, 5) lies outside the
// map and counts nowhere.
TEST(MarkedMaps, MarksAboveTheDiagonalAreTheBorders) {
    // Column first: (3, 1) is above the diagonal, (1, 3) below it.
    const std::set<std::pair<int, int>> marks = {{2, 1}, {1, 2}, {3, 1}, {1, 4},
                                                 {2, 4}, {3, 3}, {4, 2}, {6, 5}};
    const MarkedMap map = MapFromMarks(5, [&](int col, int row) {
        return marks.count({col, row}) == 1;
    });
    EXPECT_EQ(map.Map.VertexCount, 5);
    EXPECT_EQ(map.Map.Borders, (std::vector<Border>{{1, 2}, {1, 3}, {2, 4}}));
    EXPECT_EQ(map.UnmirroredBelow, 1);
    EXPECT_EQ(map.OnDiagonal, 1);
    // Each kind of dropped mark adds its own comment line only when its count is above zero, as
    // the second example with none shows.
    const std::string text = SavedMapText(map);
    EXPECT_EQ(text, "c Карта из программы «Задача о раскраске карты» (map-colouring)\n"
                    "c Не записаны отметки ниже диагонали без пары над ней: 1 (в раскраске они "
                    "не участвуют)\n"
                    "c Не записаны отметки на диагонали: 1 (в раскраске они не участвуют)\n"
                    "p edge 5 3\ne 1 2\ne 1 3\ne 2 4\n");
    // The saved text must read back as the same borders.
    const MapReadResult read = ReadMapText(text);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Map.Borders, map.Map.Borders);

    EXPECT_EQ(SavedMapText(MapFromMarks(2, [](int col, int row) { return col != row; })),
              "c Карта из программы «Задача о раскраске карты» (map-colouring)\n"
              "p edge 2 1\ne 1 2\n");
}

} // namespace
