#include "core/files/map_file_messages.h"
#include "core/files/tests/map_file_cases.h"
#include "core/model/built_in_map.h"
#include "core/testing/shared_maps.h"
#include "ui/cli/command_line.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The program's arguments, as real processes: help, version, the batch colouring and mistakes.

namespace {

struct Outcome {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the program where no display can be reached: a window or a GUI application would fail.
// A program still running after `milliseconds` has hung; the fewest colours of the field's
// hardest maps take a minute to prove.
// Qt's offscreen platform needs no display either, for what asks for a window.
Outcome RunProgram(const QStringList& arguments, const QByteArray& input = {},
                   int milliseconds = 60000, const QString& folder = {},
                   const QString& platform = "xcb") {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(environment);
    process.start(PROGRAM, arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(milliseconds));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Everything one descriptor gives until its end, or until the bound passes.
std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, 60000) == 1) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Starts the program with arguments as raw bytes, which need not be UTF-8, and input as its
// standard input, whatever kind of file that is; its output and errors go to the pipes returned.
pid_t Spawn(const std::vector<std::string>& arguments, int input, int& out, int& err) {
    int outPipe[2];
    int errPipe[2];
    EXPECT_EQ(pipe(outPipe), 0);
    EXPECT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(PROGRAM)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    out = outPipe[0];
    err = errPipe[0];
    return child;
}

// What a program started by Spawn writes until it ends. A program still running after the bound
// is killed and counts as a failure.
Outcome Collect(pid_t child, int out, int err) {
    Outcome outcome;
    outcome.Out = Drain(out);
    outcome.Err = Drain(err);
    close(out);
    close(err);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the program was still running: it blocked";
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

Outcome RunWithInput(const std::vector<std::string>& arguments, int input) {
    int out = -1;
    int err = -1;
    const pid_t child = Spawn(arguments, input, out, err);
    return Collect(child, out, err);
}

// Whether the process is blocked reading its standard input, as /proc tells its system call.
bool WaitsOnStandardInput(pid_t process) {
    std::ifstream call("/proc/" + std::to_string(process) + "/syscall");
    std::string number;
    std::string descriptor;
    call >> number >> descriptor;
    return number == std::to_string(SYS_read) && descriptor == "0x0";
}

// The files the process has mapped: its program and every library it loaded.
std::string MappedFiles(pid_t process) {
    std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
    return {std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
}

// The "c" lines of a colouring printed, then its count and colours, [1..regions].
struct PrintedColouring {
    std::vector<std::string> Comments;
    int Count = 0;
    std::vector<int> Colours;
};

// Fails the test when the text is not "c" lines, "s col K" and an "l v c" line for each region.
PrintedColouring ReadPrinted(const std::string& text, int regions) {
    PrintedColouring printed;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && line.rfind("c ", 0) == 0) {
        printed.Comments.push_back(line.substr(2));
    }
    std::istringstream solution(line);
    std::string word;
    solution >> word;
    EXPECT_EQ(word, "s");
    solution >> word >> printed.Count;
    EXPECT_EQ(word, "col");
    printed.Colours.assign(regions + 1, 0);
    for (int v = 1; v <= regions; ++v) {
        int region = 0;
        lines >> word >> region >> printed.Colours[v];
        EXPECT_EQ(word, "l");
        EXPECT_EQ(region, v);
    }
    EXPECT_TRUE(lines >> std::ws && lines.eof()) << "more after the colouring";
    return printed;
}

// A proper colouring of the borders with exactly its count of colours, 1 to the count.
void ExpectProper(const PrintedColouring& printed, const Edges& borders) {
    const std::set<int> used(printed.Colours.begin() + 1, printed.Colours.end());
    EXPECT_EQ(static_cast<int>(used.size()), printed.Count);
    EXPECT_EQ(*used.begin(), 1);
    EXPECT_EQ(*used.rbegin(), printed.Count);
    for (const auto& [a, b] : borders) {
        EXPECT_NE(printed.Colours[a], printed.Colours[b]) << a << "-" << b;
    }
}

Edges BuiltInBorders() {
    Edges borders;
    for (const Border& border : BuiltInMap) {
        borders.emplace_back(border.A, border.B);
    }
    return borders;
}

std::string BuiltInMapText() {
    std::string text = "p edge 33 73\n";
    for (const Border& border : BuiltInMap) {
        text += "e " + std::to_string(border.B) + " " + std::to_string(border.A) + "\n";
    }
    return text;
}

class CommandLineProcess : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string Write(const QString& name, const std::string& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    QTemporaryDir folder;
};

TEST_F(CommandLineProcess, HelpAndVersionGoToStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome outcome = RunProgram({help});
        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Out.rfind("Использование:\n\nmap-colouring [ФАЙЛ]\n", 0), 0u);
        EXPECT_NE(outcome.Out.find("--colour ФАЙЛ"), std::string::npos);
        EXPECT_NE(outcome.Out.find("--minimum ФАЙЛ"), std::string::npos);
        EXPECT_NE(outcome.Out.find("--time-limit СЕКУНДЫ"), std::string::npos);
        EXPECT_EQ(outcome.Err, "");
    }
    const Outcome version = RunProgram({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "map-colouring 1.0\n");
    EXPECT_EQ(version.Err, "");
}

std::string BadSeconds(const std::string& shown) {
    return "после --time-limit нужно число секунд больше нуля, как 10 или 2.5, а не «" + shown +
           "»";
}

TEST_F(CommandLineProcess, MistakesAreToldOnStandardErrorWithExitCode2) {
    const struct {
        QStringList Arguments;
        std::string Mistake;
    } cases[] = {
        {{"--colour", "a.col", "--bogus"}, "неизвестный ключ «--bogus»"},
        {{"--colour"}, "после --colour нужно имя файла"},
        {{"--color"}, "после --color нужно имя файла"},
        {{"a.col", "b.col"}, "можно указать только один файл"},
        {{"--colour", "a.col", "b.col"}, "можно указать только один файл"},
        {{"--minimum"}, "после --minimum нужно имя файла"},
        {{"--minimum", "a.col", "--colour", "b.col"}, "--colour и --minimum нельзя указать вместе"},
        {{"--time-limit", "3"}, "--time-limit указывают только вместе с --minimum"},
        {{"--colour", "a.col", "--time-limit=3"},
         "--time-limit указывают только вместе с --minimum"},
        {{"--minimum", "a.col", "--time-limit"}, "после --time-limit нужно число секунд"},
        {{"--minimum", "a.col", "--time-limit", "0"}, BadSeconds("0")},
        {{"--minimum", "a.col", "--time-limit=-2"}, BadSeconds("-2")},
        {{"--time-limit", "ten", "--minimum", "a.col"}, BadSeconds("ten")},
        {{"--minimum", "a.col", "--time-limit", "5s"}, BadSeconds("5s")},
        {{"--minimum", "a.col", "--time-limit", "inf"}, BadSeconds("inf")},
        {{"--minimum", "a.col", "--time-limit", "0.000"}, BadSeconds("0.000")},
        // Plain decimal seconds only: not hexadecimal, exponents, signs or blanks on either side.
        {{"--minimum", "a.col", "--time-limit", "0x10"}, BadSeconds("0x10")},
        {{"--minimum", "a.col", "--time-limit", "1e3"}, BadSeconds("1e3")},
        {{"--minimum", "a.col", "--time-limit", "+5"}, BadSeconds("+5")},
        {{"--minimum", "a.col", "--time-limit", " 5"}, BadSeconds(" 5")},
        {{"--minimum", "a.col", "--time-limit", "5 "}, BadSeconds("5 ")},
        {{"--minimum", "a.col", "--time-limit", ".5"}, BadSeconds(".5")},
        // What the user typed reaches the terminal escaped, as a file's name does.
        {{"--colour", "a.col", "--\x1b]0;title\a"}, "неизвестный ключ «--\\x1B]0;title\\x07»"},
        {{"--minimum", "a.col", "--time-limit", "\x1b[2J5"}, BadSeconds("\\x1B[2J5")},
    };
    for (const auto& mistake : cases) {
        SCOPED_TRACE(mistake.Arguments.join(' ').toStdString());
        const Outcome outcome = RunProgram(mistake.Arguments);
        EXPECT_EQ(outcome.ExitCode, 2);
        EXPECT_EQ(outcome.Out, "");
        EXPECT_EQ(outcome.Err,
                  "map-colouring: " + mistake.Mistake + "\nСправка: map-colouring --help\n");
    }
}

// The built-in map written as a file: a full run of Ok ends on this colouring.
TEST_F(CommandLineProcess, ColourPrintsWhatAFullRunEndsWith) {
    const std::string text = BuiltInMapText();
    const std::string path = Write("built-in.col", text);
    const std::vector<int> last = {1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 3, 4, 4, 2,
                                   1, 2, 1, 2, 4, 4, 4, 3, 3, 3, 1, 2, 2, 4, 3, 2};
    std::string expected = "s col 4\n";
    for (std::size_t v = 1; v <= last.size(); ++v) {
        expected += "l " + std::to_string(v) + " " + std::to_string(last[v - 1]) + "\n";
    }
    for (const QStringList& arguments : {QStringList{"--colour", QString::fromStdString(path)},
                                         QStringList{"--colour=" + QString::fromStdString(path)}}) {
        const Outcome outcome = RunProgram(arguments);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_EQ(outcome.Out, expected);
        EXPECT_EQ(outcome.Err, "");
    }
    const Outcome piped = RunProgram({"--colour", "-"}, QByteArray::fromStdString(text));
    EXPECT_EQ(piped.ExitCode, 0) << piped.Err;
    EXPECT_EQ(piped.Out, expected);
}

// "--" ends the options, whatever comes before it: a file whose name starts with "-" follows it.
TEST_F(CommandLineProcess, AFileAfterTheEndOfTheOptionsIsColoured) {
    Write("-dash.col", "p edge 2 1\ne 1 2\n");
    for (const QStringList& arguments : {QStringList{"--colour", "--", "-dash.col"},
                                         QStringList{"--minimum", "--", "-dash.col"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = RunProgram(arguments, {}, 60000, folder.path());
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_EQ(outcome.Err, "");
        EXPECT_TRUE(outcome.Out.ends_with("s col 2\nl 1 1\nl 2 2\n")) << outcome.Out;
    }
}

// A well-known instance: the colouring printed is a proper one of the borders generated.
TEST_F(CommandLineProcess, ColourGivesAProperColouringOfAWellKnownInstance) {
    int regions = 0;
    const Edges graph = MycielskiGraph(6, regions);
    const std::string path = Write("myciel5.col", PublishedDimacs("myciel5", regions, graph));
    const Outcome outcome = RunProgram({"--colour", QString::fromStdString(path)});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const PrintedColouring printed = ReadPrinted(outcome.Out, regions);
    EXPECT_TRUE(printed.Comments.empty());
    ExpectProper(printed, graph);
    EXPECT_GE(printed.Count, 6);
}

// The same message as the window shows, on standard error, and nothing on standard output.
TEST_F(CommandLineProcess, ColourRefusesEveryBadFileWithTheWindowsMessage) {
    std::vector<std::pair<std::string, MapFileError>> cases;
    for (const BadMapFile& bad : BadMapFiles()) {
        cases.push_back({Write(QString(bad.Name) + ".col", bad.Bytes), {bad.Line, bad.What}});
    }
    cases.push_back(
        {folder.filePath("missing.col").toStdString(), {0, "нет такого файла или папки"}});
    cases.push_back({folder.path().toStdString(), {0, "это папка, а не файл"}});
    for (const auto& [path, error] : cases) {
        for (const char* option : {"--colour", "--minimum"}) {
            SCOPED_TRACE(path + " " + option);
            const Outcome outcome = RunProgram({option, QString::fromStdString(path)});
            EXPECT_EQ(outcome.ExitCode, 1);
            EXPECT_EQ(outcome.Out, "");
            EXPECT_EQ(outcome.Err, OpenFailedMessage(path, error) + "\n");
        }
    }
}

// The standard input as a parent hands it over: a socket, as Node gives it, non-blocking; a file
// already read up to some point.
TEST_F(CommandLineProcess, ColourReadsTheStandardInputAsItIsHandedOver) {
    const std::string map = "c a triangle\np edge 3 3\ne 1 2\ne 2 3\ne 3 1\n";
    const std::string expected = "s col 3\nl 1 1\nl 2 2\nl 3 3\n";
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    ASSERT_EQ(write(ends[0], map.data(), 20), 20);
    const pid_t writer = fork();
    if (writer == 0) {
        // The rest once the program runs, so that it may find nothing to read for a while.
        _exit(write(ends[0], map.data() + 20, map.size() - 20) < 0);
    }
    waitpid(writer, nullptr, 0);
    shutdown(ends[0], SHUT_WR);
    const Outcome fromSocket = RunWithInput({"--colour", "-"}, ends[1]);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(fromSocket.ExitCode, 0) << fromSocket.Err;
    EXPECT_EQ(fromSocket.Out, expected);

    const std::string path = Write("header and map", "binary header\x01\n" + map);
    const int file = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(lseek(file, 15, SEEK_SET), 15);
    const Outcome fromOffset = RunWithInput({"--colour", "-"}, file);
    close(file);
    EXPECT_EQ(fromOffset.ExitCode, 0) << fromOffset.Err;
    EXPECT_EQ(fromOffset.Out, expected);
}

// Started as a command-line tool: the batch colouring loads neither Qt nor a window system's
// libraries. Looked at once it waits for its map, then given the map to finish.
TEST_F(CommandLineProcess, ColouringLoadsNoWindowLibraries) {
    for (const char* option : {"--colour", "--minimum"}) {
        SCOPED_TRACE(option);
        // Its write end not inherited, so that closing it here ends the program's input.
        int input[2];
        ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
        int out = -1;
        int err = -1;
        const pid_t child = Spawn({option, "-"}, input[0], out, err);
        close(input[0]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return WaitsOnStandardInput(child); }, 60000));
        const std::string mapped = MappedFiles(child);
        EXPECT_NE(mapped.find("/libc.so"), std::string::npos) << mapped;
        for (const char* library :
             {"libQt6", "libxcb", "libX11", "libxkbcommon", "libfontconfig", "libfreetype", "libGL",
              "libEGL", "libwayland", "libdbus", "libglib"}) {
            EXPECT_EQ(mapped.find(library), std::string::npos) << library;
        }
        const std::string map = "p edge 2 1\ne 1 2\n";
        EXPECT_EQ(write(input[1], map.data(), map.size()), static_cast<ssize_t>(map.size()));
        close(input[1]);
        const Outcome outcome = Collect(child, out, err);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_TRUE(outcome.Out.ends_with("s col 2\nl 1 1\nl 2 2\n")) << outcome.Out;
    }
}

// Qt takes its own options before the program reads what is left, whatever options this Qt has:
// a mistake after them is told as if they were not there. -qmljsdebugger is read by Qt's core.
TEST_F(CommandLineProcess, QtTakesItsOwnOptionsFirst) {
    const QStringList qtOptions[] = {{"-platform", "offscreen"},
                                     {"-style", "fusion", "-reverse"},
                                     {"--style=fusion", "-qwindowtitle", "Карта"},
                                     {"-qmljsdebugger=port:3768"}};
    const std::pair<QStringList, std::string> mistakes[] = {
        {{"--bogus"}, "неизвестный ключ «--bogus»"},
        {{"-x", "a.col"}, "неизвестный ключ «-x»"},
        {{"a.col", "b.col"}, "можно указать только один файл"}};
    for (const QStringList& options : qtOptions) {
        for (const auto& [rest, mistake] : mistakes) {
            const QStringList arguments = options + rest;
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const Outcome outcome = RunProgram(arguments, {}, 60000, {}, "offscreen");
            EXPECT_EQ(outcome.ExitCode, 2);
            EXPECT_EQ(outcome.Out, "");
            EXPECT_TRUE(outcome.Err.ends_with("map-colouring: " + mistake +
                                              "\nСправка: map-colouring --help\n"))
                << outcome.Err;
        }
    }
}

// A named pipe whose writer stays silent, and a device: refused at once, never waited on.
TEST_F(CommandLineProcess, ColourNeverWaitsOnAPipeOrADevice) {
    const std::string pipePath = folder.filePath("pipe.col").toStdString();
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    const int silentWriter = open(pipePath.c_str(), O_RDWR);
    const int input = open("/dev/null", O_RDONLY);
    for (const auto& [path, what] :
         {std::pair<std::string, std::string>{pipePath, "это именованный канал, а не обычный файл"},
          {"/dev/zero", "это устройство, а не обычный файл"}}) {
        SCOPED_TRACE(path);
        const Outcome outcome = RunWithInput({"--colour", path}, input);
        EXPECT_EQ(outcome.ExitCode, 1);
        EXPECT_EQ(outcome.Out, "");
        EXPECT_EQ(outcome.Err, OpenFailedMessage(path, {0, what}) + "\n");
    }
    close(input);
    close(silentWriter);
}

// A file's name is the bytes the system has, UTF-8 or not; messages show the others escaped.
TEST_F(CommandLineProcess, ColourOpensANameThatIsNotUtf8) {
    const std::string good = folder.path().toStdString() + "/lat\xe9.col";
    const std::string bad = folder.path().toStdString() + "/\xff\n.col";
    for (const auto& [path, text] :
         {std::pair<std::string, std::string>{good, "p edge 1 0\n"}, {bad, "p edge 0 0\n"}}) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    }
    const int input = open("/dev/null", O_RDONLY);
    const Outcome opened = RunWithInput({"--colour", good}, input);
    EXPECT_EQ(opened.ExitCode, 0) << opened.Err;
    EXPECT_EQ(opened.Out, "s col 1\nl 1 1\n");
    const Outcome refused = RunWithInput({"--colour", bad}, input);
    close(input);
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Err, "Не удалось открыть карту из файла «" + folder.path().toStdString() +
                               "/\\xFF\\x0A.col», строка 1: число областей 0 меньше 1.\n");
    // The temporary folder removes by names made text, which these are not.
    unlink(good.c_str());
    unlink(bad.c_str());
}

TEST_F(CommandLineProcess, AResultThatCannotBeWrittenIsAFailure) {
    const std::string path = Write("pair.col", "p edge 2 1\ne 1 2\n");
    for (const char* option : {"--colour", "--minimum"}) {
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(PROGRAM, {option, QString::fromStdString(path)});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << option;
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "map-colouring: не удалось вывести раскраску\n")
            << option;
    }
}

// No three regions of the built-in map border each other, yet it needs four colours.
TEST_F(CommandLineProcess, MinimumProvesTheFewestColoursOfTheBuiltInMap) {
    const std::string text = BuiltInMapText();
    const std::string path = Write("built-in.col", text);
    for (const QStringList& arguments :
         {QStringList{"--minimum", QString::fromStdString(path)},
          QStringList{"--minimum=" + QString::fromStdString(path), "--time-limit", "600"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = RunProgram(arguments);
        ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_EQ(outcome.Err, "");
        const PrintedColouring printed = ReadPrinted(outcome.Out, 33);
        ASSERT_EQ(printed.Comments.size(), 2u);
        EXPECT_EQ(printed.Comments[0], "наименьшее число цветов: 4");
        EXPECT_EQ(printed.Comments[1].rfind("меньше 4 цветов нельзя: перебор показал, что 3 "
                                            "цветов мало даже для областей ",
                                            0),
                  0u)
            << printed.Comments[1];
        EXPECT_EQ(printed.Count, 4);
        ExpectProper(printed, BuiltInBorders());
    }
    const Outcome piped = RunProgram({"--minimum", "-"}, QByteArray::fromStdString(text));
    EXPECT_EQ(piped.ExitCode, 0) << piped.Err;
    EXPECT_EQ(ReadPrinted(piped.Out, 33).Count, 4);
}

// Queens' maps: the clique of a row is the proof when it is as large as the answer.
TEST_F(CommandLineProcess, MinimumNamesTheRegionsThatBorderEachOther) {
    const Edges queens = QueensGraph(5);
    const std::string path = Write("queen5_5.col", PublishedDimacs("queen5_5", 25, queens));
    const Outcome outcome = RunProgram({"--minimum", QString::fromStdString(path)});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const PrintedColouring printed = ReadPrinted(outcome.Out, 25);
    ASSERT_EQ(printed.Comments.size(), 2u);
    EXPECT_EQ(printed.Comments[0], "наименьшее число цветов: 5");
    const std::string proof = printed.Comments[1];
    const std::string start = "меньше 5 цветов нельзя: области ";
    const std::string end = " граничат друг с другом";
    ASSERT_EQ(proof.rfind(start, 0), 0u) << proof;
    ASSERT_GT(proof.size(), start.size() + end.size()) << proof;
    ASSERT_EQ(proof.substr(proof.size() - end.size()), end) << proof;
    // "1, 2, 3, 4 и 5": five regions, each bordering the others.
    std::string list = proof.substr(start.size(), proof.size() - start.size() - end.size());
    const std::size_t and_ = list.rfind(" и ");
    ASSERT_NE(and_, std::string::npos) << proof;
    list.replace(and_, 3, ", ");
    std::vector<int> regions;
    std::istringstream numbers(list);
    for (int region = 0; numbers >> region; numbers.ignore(1)) {
        regions.push_back(region);
    }
    ASSERT_EQ(regions.size(), 5u) << proof;
    const std::set<std::pair<int, int>> borders(queens.begin(), queens.end());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const auto [a, b] = std::minmax(regions[i], regions[j]);
            EXPECT_TRUE(borders.count({a, b}) + borders.count({b, a}) > 0) << a << "-" << b;
        }
    }
    EXPECT_EQ(printed.Count, 5);
    ExpectProper(printed, queens);
}

// Mycielski's map of 95 regions needs seven colours; proving six too few takes far longer than
// the limit given.
TEST_F(CommandLineProcess, MinimumWithinATimeLimitGivesTheBoundsReached) {
    int regions = 0;
    const Edges graph = MycielskiGraph(7, regions);
    const std::string path = Write("myciel6.col", PublishedDimacs("myciel6", regions, graph));
    const Outcome outcome =
        RunProgram({"--minimum", QString::fromStdString(path), "--time-limit=0.5"});
    ASSERT_EQ(outcome.ExitCode, 3) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    const PrintedColouring printed = ReadPrinted(outcome.Out, regions);
    ASSERT_EQ(printed.Comments.size(), 3u);
    std::smatch bounds;
    ASSERT_TRUE(std::regex_match(printed.Comments[0], bounds,
                                 std::regex("не доказано: от ([0-9]+) до ([0-9]+)")))
        << printed.Comments[0];
    const int lower = std::stoi(bounds[1]);
    const int upper = std::stoi(bounds[2]);
    EXPECT_LT(lower, upper);
    EXPECT_LE(lower, 7);
    EXPECT_GE(upper, 7);
    EXPECT_EQ(printed.Comments[2].rfind("не больше " + std::to_string(upper) + " цветов: ", 0), 0u)
        << printed.Comments[2];
    EXPECT_EQ(printed.Count, upper);
    ExpectProper(printed, graph);
}

// Ten minutes for the proof of any of the field's maps, under the sanitizers too.
constexpr int ProofMilliseconds = 600000;

// Each of the field's maps of at most 100 regions, where they are at hand: its known answer,
// proven, with a proper colouring.
TEST_F(CommandLineProcess, MinimumOfEachSharedMapIsItsKnownAnswer) {
    const std::string folder = SharedMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "the field's maps are not at hand: MAP_COLOURING_SHARED_MAPS names their "
                        "folder";
    }
    for (const SharedMap& shared : SharedMapsToProve()) {
        SCOPED_TRACE(shared.Name);
        const std::string path = SharedMapPath(folder, shared);
        const Outcome outcome =
            RunProgram({"--minimum", QString::fromStdString(path)}, {}, ProofMilliseconds);
        ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
        const GeneratedMap map = ReadSharedMap(path);
        const PrintedColouring printed = ReadPrinted(outcome.Out, map.Regions);
        ASSERT_FALSE(printed.Comments.empty());
        EXPECT_EQ(printed.Comments[0], "наименьшее число цветов: " + std::to_string(shared.Fewest));
        EXPECT_EQ(printed.Count, shared.Fewest);
        ExpectProper(printed, map.Borders);
    }
}

// The window opened on a file, on a virtual X display: its title names the file once the map is
// open, as a window list shows it. Qt takes its own options first, with the values that would
// otherwise be taken for more files.
TEST_F(CommandLineProcess, AFileGivenOpensInTheWindow) {
    const std::string path =
        Write("pentagon.col", "p edge 5 5\ne 1 2\ne 2 3\ne 3 4\ne 4 5\ne 5 1\n");
    const char* script = R"sh(
        "$1" -style fusion -reverse "$2" & program=$!
        found=1
        deadline=$(($(date +%s) + 60))
        while [ "$(date +%s)" -lt "$deadline" ]; do
            if xwininfo -root -tree | grep -qF "$3"; then found=0; break; fi
            sleep 0.1
        done
        kill $program
        wait $program
        exit $found)sh";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    process.start(VIRTUAL_DISPLAY,
                  {"1280x1024", "sh", "-c", script, "sh", PROGRAM, QString::fromStdString(path),
                   "\"pentagon.col — Задача о раскраске карты\""});
    ASSERT_TRUE(process.waitForStarted()) << VIRTUAL_DISPLAY;
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

CommandLine Parsed(std::vector<const char*> arguments, ToolkitOptions toolkit) {
    arguments.insert(arguments.begin(), "map-colouring");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), toolkit);
}

TEST(CommandLine, ReadsWhatIsAsked) {
    using Action = CommandLine::Action;
    const struct {
        std::vector<const char*> Arguments;
        Action What;
        std::string File;
    } cases[] = {
        {{}, Action::Window, ""},
        {{"map.col"}, Action::Window, "map.col"},
        {{"--", "-map.col"}, Action::Window, "-map.col"},
        {{"-"}, Action::Window, "-"},
        {{"--colour", "map.col"}, Action::Colour, "map.col"},
        {{"--color=map.col"}, Action::Colour, "map.col"},
        {{"map.col", "--colour"}, Action::Colour, "map.col"},
        {{"--colour", "--", "--help"}, Action::Colour, "--help"},
        {{"--colour", "--help"}, Action::Help, ""},
        {{"map.col", "--help"}, Action::Help, ""},
        {{"--version", "--bogus"}, Action::Version, ""},
        {{"--bogus", "-h"}, Action::Help, ""},
        {{"--colour", "map.col", "-platform", "xcb"}, Action::Mistake, ""},
        {{"--minimum", "map.col"}, Action::Minimum, "map.col"},
        {{"--minimum=map.col", "--time-limit", "2.5"}, Action::Minimum, "map.col"},
    };
    for (const auto& c : cases) {
        for (const ToolkitOptions toolkit : {ToolkitOptions::Left, ToolkitOptions::Taken}) {
            const CommandLine line = Parsed(c.Arguments, toolkit);
            EXPECT_EQ(line.What, c.What) << c.Arguments.size();
            EXPECT_EQ(line.File, c.File) << c.Arguments.size();
        }
    }
    EXPECT_EQ(Parsed({"--time-limit=2.5", "--minimum", "m"}, ToolkitOptions::Left).Seconds, 2.5);
    EXPECT_EQ(Parsed({"--minimum", "m", "--time-limit", "10"}, ToolkitOptions::Left).Seconds, 10);
    EXPECT_EQ(Parsed({"--minimum", "map.col"}, ToolkitOptions::Left).Seconds, std::nullopt);
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_GT(Parsed({"--minimum", "m", "--time-limit", huge.c_str()}, ToolkitOptions::Left)
                  .Seconds.value_or(0),
              1e300);
}

// What the program does not know may be the toolkit's until the toolkit has taken its own.
TEST(CommandLine, LeavesWhatItDoesNotKnowToTheToolkitForTheWindowOnly) {
    const std::vector<const char*> styled = {"-style", "fusion", "map.col"};
    EXPECT_EQ(Parsed(styled, ToolkitOptions::Left).What, CommandLine::Action::Window);
    const CommandLine mistake = Parsed(styled, ToolkitOptions::Taken);
    EXPECT_EQ(mistake.What, CommandLine::Action::Mistake);
    EXPECT_EQ(mistake.Mistake, UsageMistake::UnknownOption);
    EXPECT_EQ(mistake.Argument, "-style");
}

} // namespace
