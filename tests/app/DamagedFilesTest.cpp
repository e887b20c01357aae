/*
 * Runs the game binary once for each kind of damage to its data or content and checks the exit
 * code, the error line and, where a case asks for it, the saved progress. A Row describes one
 * case: kRows lists the hand-written ones, and AllRows adds seven damages for each of five data
 * files. The test builds fresh folders, seeds level 5 and 123 coins, applies the row's damage and
 * only then starts the game. The game is a separate process, so the test reaches it through the
 * folders, the command line, the environment and a pipe.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "sandbox/analytics/EventStore.h"
#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using Data::GameData;

struct Places {
    fs::path data;     // the data folder the game is given
    fs::path content;  // a copy of the shipped content, files linked until a row replaces them
};

struct Row {
    // Used as the gtest name and as the folder name, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    std::function<void(const Places&)> damage;
    // A part of the error line the game must write; empty when none is expected.
    std::function<std::string(const Places&)> error;
    // Set to false where the damage itself destroys or overwrites the seeded store.
    bool keepsProgress = true;  // the seeded level 5 and 123 coins are still there afterwards
    const char* shell = "";     // run before the game, e.g. limits
    int exitCode = 0;
    const char* scene = "Game";  // where the game starts
    const char* args = "";       // more arguments; "{data}" stands for the data folder
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a Row would
// be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Removes the old entry first because content files are symlinks: opening one for writing would
// follow the link and change the shipped file. The stream is a temporary, so the text is on file
// when the call returns.
void Write(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

// Builds a level with one layer and one path that repeats the same point count times. Points(2,
// "[1,1]") gives the list [1,1], [1,1]; a million of them make about 7 MB of text.
std::string Points(int count, const char* xy) {
    std::string text = R"({"format": 1, "layers": [{"paths": [{"points": [)";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::string(xy);
    return text + "]}]}]}";
}

// Opens the store of a data folder and makes it the one GameData works on while use runs. The slot
// is emptied before the store goes out of scope, so it is not left pointing at a destroyed object.
// Call it only while no game runs on the folder: before the start or after pclose.
void WithStore(const fs::path& data, const std::function<void()>& use) {
    Engine::Prefs::SqlitePreferenceStore store(data.string());
    Platform::PrefsSlot::Install(&store);
    use();
    Platform::PrefsSlot::Install(nullptr);
}

std::string FirstLevel() {
    return "cloud.json";
}

enum class Damage { Truncated, Garbage, ZeroLength, Folder, EndlessDevice, Fifo, Huge };

// Maps the damages that TestSupport makes. The others give nullopt, which callers use to tell them
// apart: Spoil makes those itself, and the reader in AllRows then expects only the path in the
// error line.
std::optional<TestSupport::Hostile> HostileOf(Damage damage) {
    switch (damage) {
        case Damage::EndlessDevice:
            return TestSupport::Hostile::EndlessDevice;
        case Damage::Fifo:
            return TestSupport::Hostile::Fifo;
        case Damage::Huge:
            return TestSupport::Hostile::Huge;
        default:
            return std::nullopt;
    }
}

// Lays a sound copy of a service file into the data folder, for the damage to work on.
void SeedServiceFile(const fs::path& file) {
    const std::string name = file.filename().string();
    // The event store is written by its own class, with 400 records, so that cutting it in half
    // leaves a real database with its tail missing rather than a made-up file.
    if (name == "events.sqlite") {
        Sandbox::EventStore store(file.parent_path().string());
        for (int i = 0; i < 400; ++i)
            store.Add({Sandbox::StoredRecord::Kind::Event, i, "s", "LEVEL_PLAY_0001", {}, 0, ""});
        return;
    }
    // The settings fixture lies one folder above the saved ones. Any level record is seeded from
    // level_2.json, so level_5.json starts as a copy of that one under another name.
    const fs::path from = name == "sandbox.json"
                              ? fs::path(INKDOTS_TEST_FIXTURES "/sandbox/sandbox.json")
                              : fs::path(INKDOTS_TEST_FIXTURES "/sandbox/saved") /
                                    (name.rfind("level_", 0) == 0 ? "level_2.json" : name);
    fs::copy_file(from, file, fs::copy_options::overwrite_existing);
}

void Spoil(const fs::path& file, Damage damage) {
    switch (damage) {
        case Damage::Truncated:
            SeedServiceFile(file);
            // Only this damage needs a sound file first; the other kinds replace whatever stands
            // at the path.
            fs::resize_file(file, fs::file_size(file) / 2);
            break;
        case Damage::Garbage:
            Write(file, std::string(40000, '\x5a'));
            break;
        case Damage::ZeroLength:
            Write(file, "");
            break;
        case Damage::Folder:
            fs::remove_all(file);
            // The inner folder keeps this one from being empty, so a plain remove cannot clear it
            // out of the way.
            fs::create_directories(file / "inside");
            break;
        default:
            // The dereference holds because the four cases above are exactly those for which
            // HostileOf gives nullopt. A new Damage must get either a case here or a mapping
            // there.
            TestSupport::MakeHostile(file, *HostileOf(damage));
            break;
    }
}

// The damages of one file the game keeps in its data folder, and the start of the line each
// must give (none for a damage the file's reader takes as empty).
std::vector<Row> ServiceFileRows(const std::string& file,
                                 std::function<std::string(const fs::path&, Damage)> says,
                                 int exitCode = 0, int startLevel = 0) {
    const std::pair<Damage, const char*> damages[] = {{Damage::Truncated, "truncated"},
                                                      {Damage::Garbage, "garbage"},
                                                      {Damage::ZeroLength, "zero_length"},
                                                      {Damage::Folder, "folder"},
                                                      {Damage::EndlessDevice, "dev_zero"},
                                                      {Damage::Fifo, "fifo"},
                                                      {Damage::Huge, "huge"}};
    std::vector<Row> rows;
    for (const auto& [damage, kind] : damages) {
        // The name joins the kind and the file name up to its first dot: "fifo" and
        // "review_quota.json" give fifo_review_quota. The lambdas capture by value because they
        // run long after this function has returned.
        Row row{std::string(kind) + "_" + file.substr(0, file.find('.')),
                [file, damage, startLevel](const Places& p) {
                    // This comes after the test's own seeding, so startLevel replaces level 5
                    // while the 123 coins stay. With 0 the seeded level is kept.
                    if (startLevel > 0)
                        WithStore(p.data, [startLevel] { GameData::SetLevel(startLevel); });
                    Spoil(p.data / file, damage);
                },
                [file, damage, says](const Places& p) { return says(p.data / file, damage); }};
        row.exitCode = exitCode;
        // Only a full start has the review service that asks when that level is finished.
        if (startLevel > 0) row.scene = "loading";
        rows.push_back(row);
    }
    return rows;
}

const Row kRows[] = {
    {"zero_length_store", [](const Places& p) { Write(p.data / "prefs.sqlite", ""); },
     [](const Places&) { return ""; }, false},
    {"truncated_store", [](const Places& p) { fs::resize_file(p.data / "prefs.sqlite", 1000); },
     [](const Places& p) { return (p.data / "prefs.sqlite").string(); }, false},
    {"garbage_store",
     [](const Places& p) { Write(p.data / "prefs.sqlite", std::string(40000, '\x5a')); },
     [](const Places& p) { return (p.data / "prefs.sqlite").string(); }, false},
    {"saved_values_out_of_range",
     [](const Places& p) {
         // Goes through a store like the game's own, so the file stays a sound database and only
         // the values in it are out of range.
         WithStore(p.data, [] {
             GameData::SetLevel(100000);
             GameData::SetPen(9999);
         });
     },
     [](const Places&) { return ""; }, false},
    // Every walk over levels stops at the pack: this one reaches coming soon at once.
    {"forged_saved_level",
     [](const Places& p) { WithStore(p.data, [] { GameData::SetLevel(100000000); }); },
     [](const Places&) { return ""; }},
    {"data_folder_is_a_file",
     [](const Places& p) {
         // The folder already holds the seeded store, and the fs::remove inside Write fails on a
         // folder that is not empty, so it has to be cleared here first.
         fs::remove_all(p.data);
         Write(p.data, "not a folder");
     },
     [](const Places& p) { return "cannot use data folder " + p.data.string(); }, false, "", 1},
    {"full_disk", [](const Places&) {},
     // No room even for the journal: the store runs in memory and the file is left untouched.
     [](const Places& p) { return (p.data / "prefs.sqlite").string() + " cannot be used"; }, true,
     "trap '' XFSZ; ulimit -f 40; "},
    {"snapshot_path_taken_by_a_folder",
     [](const Places& p) {
         // Starts the demo at level 1, so that the snapshot it saves is level_1.png, the path
         // blocked below. This gives up the seeded level 5, which is why the row does not ask for
         // kept progress.
         WithStore(p.data, [] { GameData::SetLevel(1); });
         fs::create_directories(p.data / "level_1.png" / "inside");
     },
     [](const Places& p) {
         return "not saved to " + (p.data / "level_1.png").string() + ": PNG write: cannot replace";
     },
     false},
    {"damaged_level",
     [](const Places& p) { Write(p.content / "levels" / FirstLevel(), "{\"format\": 1, \"lay"); },
     [](const Places& p) { return (p.content / "levels" / FirstLevel()).string() + ": bad JSON"; }},
    {"level_with_a_huge_number",
     [](const Places& p) { Write(p.content / "levels" / FirstLevel(), Points(1, "[1e400, 0]")); },
     [](const Places&) { return FirstLevel() + ": layer 0, path 0: point 0"; }},
    {"level_with_a_million_points",
     [](const Places& p) { Write(p.content / "levels" / FirstLevel(), Points(1000000, "[1,1]")); },
     [](const Places&) { return FirstLevel() + ": the level has 1000000 points"; }},
    {"coordinates_near_the_float_limit",
     [](const Places& p) {
         // Each number fits a float, whose limit is about 3.4028e38, but the distance between
         // them, 6.8e38, does not. The 1e400 row differs in that its number is already too large
         // for a double.
         Write(p.content / "levels" / FirstLevel(), Points(4, "[3.4e38, -3.4e38]"));
     },
     [](const Places&) { return FirstLevel() + ": layer 0, path 0: point 0"; }},
    {"damaged_catalogue",
     [](const Places& p) { Write(p.content / "levels" / "catalogue.json", "[1e400"); },
     [](const Places& p) { return (p.content / "levels" / "catalogue.json").string(); }},
    {"empty_catalogue",
     [](const Places& p) {
         // Well-formed JSON with the format field in place, so the refusal must come from the
         // empty list and not from parsing.
         Write(p.content / "levels" / "catalogue.json", R"({"format": 1, "levels": []})");
     },
     [](const Places& p) {
         return (p.content / "levels" / "catalogue.json").string() + ": lists no levels";
     }},
    {"damaged_pen_list", [](const Places& p) { Write(p.content / "pens" / "pens.json", "[{"); },
     [](const Places& p) { return (p.content / "pens" / "pens.json").string(); }},
    {"empty_pen_list", [](const Places& p) { Write(p.content / "pens" / "pens.json", "[]"); },
     [](const Places& p) { return (p.content / "pens" / "pens.json").string(); }},
    {"damaged_notification_schedule",
     [](const Places& p) {
         // The shipped file is linked: replace the link, never write through it.
         fs::remove(p.content / "notifications" / "en.json");
         // Without an overwrite option copy_file fails when the target exists, so the removal
         // above is needed for this call as well.
         fs::copy_file(INKDOTS_TEST_FIXTURES "/damaged/schedule-huge-number.json",
                       p.content / "notifications" / "en.json");
     },
     [](const Places& p) {
         return "Notification schedule: " + (p.content / "notifications" / "en.json").string();
     },
     true, "", 0, "home"},
    // Our mark over another program's records table: set aside, never written into.
    {"events_store_with_another_records_table",
     [](const Places& p) {
         // The data folder has no event store yet, so sqlite3_open creates the file. The table has
         // the expected name but foreign columns, so checking the mark alone would not be enough
         // to refuse it.
         sqlite3* db = nullptr;
         sqlite3_open((p.data / "events.sqlite").c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE records(id INTEGER PRIMARY KEY, what TEXT);"
                      "PRAGMA application_id = 1231973189;",
                      nullptr, nullptr, nullptr);
         // Closed before the game starts, so that no connection of the test is left on the file
         // the game moves aside.
         sqlite3_close(db);
     },
     [](const Places& p) {
         return "Event store " + (p.data / "events.sqlite").string() +
                " cannot be used (its records table is not an event store's); moved aside";
     }},
    // The settings file given on the command line: refused at once, never read for ever.
    {"sandbox_argument_is_dev_zero",
     [](const Places& p) { fs::create_symlink("/dev/zero", p.data / "given.json"); },
     [](const Places& p) { return "inkdots: " + (p.data / "given.json").string(); }, true, "", 2,
     "Game", "--sandbox '{data}/given.json'"},
    {"sandbox_argument_is_a_fifo",
     [](const Places& p) {
         TestSupport::MakeHostile(p.data / "given.json", TestSupport::Hostile::Fifo);
     },
     [](const Places& p) {
         return "inkdots: " +
                TestSupport::HostileSays(p.data / "given.json", TestSupport::Hostile::Fifo);
     },
     true, "", 2, "Game", "--sandbox '{data}/given.json'"},
    {"damaged_string_table",
     [](const Places& p) { Write(p.content / "strings" / "en.json", R"({"T": 1e400})"); },
     [](const Places& p) { return (p.content / "strings" / "en.json").string(); }},
};

// The shipped content as links, each folder's files one by one so a row can replace one.
void LinkContent(const fs::path& to) {
    // Goes two levels deep: files at the top and entries of each folder are links, while the
    // folders themselves are real. A folder nested deeper would be linked whole, so a row must not
    // write inside one, as that would reach the shipped content.
    const fs::path from = INKDOTS_CONTENT_DIR;
    for (const auto& dir : fs::directory_iterator(from)) {
        if (!dir.is_directory()) {
            fs::create_symlink(dir.path(), to / dir.path().filename());
            continue;
        }
        fs::create_directories(to / dir.path().filename());
        for (const auto& file : fs::directory_iterator(dir.path()))
            fs::create_symlink(file.path(), to / dir.path().filename() / file.path().filename());
    }
}

std::string Args(const Row& row, const Places& places) {
    std::string args = row.args;
    // Replaces every mark, 6 characters long, and searches from the front again each time, so the
    // folder's path must not contain "{data}" itself.
    for (size_t at = args.find("{data}"); at != std::string::npos; at = args.find("{data}"))
        args.replace(at, 6, places.data.string());
    return args;
}

class DamagedFilesTest : public ::testing::TestWithParam<Row> {};

TEST_P(DamagedFilesTest, TheGameSaysWhatAndWhereGoesOnAndKeepsWhatWasSaved) {
    const Row& row = GetParam();
    const fs::path root = fs::path(INKDOTS_OUTPUT_DIR) / "damaged-files" / row.name;
    // Clears what an earlier run left. Nothing is deleted at the end, so the folders of a failed
    // row can be looked at afterwards.
    fs::remove_all(root);
    const Places places{root / "data", root / "content"};
    fs::create_directories(places.data);
    fs::create_directories(places.content);
    LinkContent(places.content);
    // Platform::App() is shared by the whole test process, so it is copied here and put back in
    // the last line.
    const Platform::AppInfo savedApp = Platform::App();
    Platform::App().packageId = "org.inkdots.game";
    WithStore(places.data, [] {
        GameData::SetLevel(5);
        GameData::SetCoin(123);
    });
    // Must follow the linking and the seeding: rows cut, replace or overwrite what those steps
    // laid down.
    row.damage(places);

    // row.shell runs in the same shell as the game, so its limits bind the game and not the test.
    // In the full_disk row the ignored XFSZ signal is inherited, so a write beyond the limit fails
    // with an error instead of killing the game. The 900 frames bound the run, and 2>&1 brings
    // error lines into the pipe.
    const std::string command = std::string(row.shell) + "INKDOTS_CONTENT_DIR='" +
                                places.content.string() + "' '" + INKDOTS_BINARY_DIR +
                                "/inkdots' --headless --demo --scene " + row.scene +
                                " --offline --frames " + "900 --data-dir '" + places.data.string() +
                                "' " + Args(row, places) + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Called after the pipe is read to its end, so the game is not stuck on a full pipe while
    // pclose waits for it. A crash gives a signal status or a shell code of 128 and more, and
    // neither matches a row.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == row.exitCode)
        << "status " << status << "\n"
        << output.substr(0, 3000);
    const std::string error = row.error(places);
    // An empty text means only that no line is demanded; the output may still hold messages.
    if (!error.empty()) {
        EXPECT_NE(output.find(error), std::string::npos) << "expected \"" << error << "\" in:\n"
                                                         << output.substr(0, 3000);
    }
    // "Success" is glibc's text for errno 0, so finding it would mean an error line that gives no
    // real cause.
    EXPECT_EQ(output.find("Success"), std::string::npos) << output.substr(0, 3000);
    if (row.keepsProgress) {
        // Asks for at least the seeded values, since the demo may finish levels and earn coins
        // during the run.
        WithStore(places.data, [] {
            EXPECT_GE(GameData::Level(), 5);
            EXPECT_GE(GameData::Coin(), 123);
        });
    }
    Platform::App() = savedApp;
}

std::vector<Row> AllRows() {
    std::vector<Row> rows(std::begin(kRows), std::end(kRows));
    auto add = [&rows](std::vector<Row> more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    // SQLite takes a file of zero bytes as a new, empty database, so that damage calls for no
    // error line.
    add(ServiceFileRows("events.sqlite", [](const fs::path& f, Damage d) -> std::string {
        return d == Damage::ZeroLength ? "" : "Event store " + f.string() + " cannot be used";
    }));
    // A file that is no regular file, or too large, is refused by the reader with its line.
    auto reader = [](const fs::path& f, Damage d) {
        // Hostile files have an exact line to expect, path included; for the rest the path alone
        // is enough, as the wording depends on where parsing stops.
        const auto hostile = HostileOf(d);
        return hostile ? TestSupport::HostileSays(f, *hostile) : f.string();
    };
    add(ServiceFileRows("notifications.json", [reader](const fs::path& f, Damage d) {
        return "Notification sandbox: " + reader(f, d);
    }));
    // Level 10 asks for a review when it is finished, which reads the quota.
    add(ServiceFileRows(
        "review_quota.json",
        [reader](const fs::path& f, Damage d) { return "Review sandbox: " + reader(f, d); }, 0,
        10));
    // Finishing level 5 writes its record anew, whatever stood there; only a folder stops that.
    add(ServiceFileRows("level_5.json", [](const fs::path& f, Damage d) -> std::string {
        return d == Damage::Folder ? "Finish record of level 5 not saved: " + f.string() : "";
    }));
    // These settings are needed to start at all, so each of the seven damages, the empty file
    // included, must end the game with code 2.
    add(ServiceFileRows(
        "sandbox.json",
        [reader](const fs::path& f, Damage d) { return "inkdots: " + reader(f, d); }, 2));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedFilesTest, ::testing::ValuesIn(AllRows()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
