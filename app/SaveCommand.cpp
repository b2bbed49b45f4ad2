/*
 * Lets a save file be shown, checked, written from JSON, made new or located from the command
 * line. The arguments are first parsed into a verb and a file path, which is filled in whatever
 * the verb, and then the verb runs. Trouble is thrown as Failure, which the outer call turns into
 * one line on the error stream and status 2. Reads are capped in size, and writes go through an
 * atomic file write.
 */
#include "app/SaveCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "platform/AtomicFile.h"
#include "platform/CappedRead.h"
#include "platform/DataDirectory.h"
#include "progress/Nrbf.h"
#include "progress/SaveDataFormat.h"
#include "progress/SaveDataJson.h"
#include "progress/SaveFile.h"

namespace m3 {
namespace {

constexpr const char* kUsage =
    "usage: match3 save show|check|write|new|path [FILE | --data-dir DIR] [--library NAME]";

// A usage error or a file that cannot be used: one line on stderr, status 2.
struct Failure {
  std::string message;
};

struct Arguments {
  std::string verb;
  std::optional<std::filesystem::path> file;
  std::string library = std::string(kDefaultSaveLibrary);
};

// Moves i onto the value, so that the caller's loop steps past it.
std::string TakeValue(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw Failure{args[i] + " needs a value"};
  return args[++i];
}

// After this returns, file is set, which the verbs rely on when they dereference it. A later
// --data-dir replaces an earlier choice, while a bare FILE is taken only if none was made.
Arguments Parse(const std::vector<std::string>& args) {
  if (args.empty()) throw Failure{kUsage};
  Arguments parsed{args[0], std::nullopt, std::string(kDefaultSaveLibrary)};
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--data-dir") {
      parsed.file = SaveFilePath(DataDirectory(TakeValue(args, i)));
    } else if (args[i] == "--library") {
      parsed.library = TakeValue(args, i);
    } else if (!args[i].starts_with("--") && !parsed.file) {
      parsed.file = args[i];
    } else {
      throw Failure{"unexpected argument '" + args[i] + "'; " + kUsage};
    }
  }
  // The default directory is looked up only when the arguments named no place.
  if (!parsed.file) parsed.file = SaveFilePath(DataDirectory(DataDirectory::DefaultPath()));
  return parsed;
}

SaveDataRead ReadFile(const std::filesystem::path& file) {
  const CappedRead read = ReadFileCapped(file, kSaveFileLimit);
  if (read.outcome == CappedRead::Outcome::tooLarge) {
    throw Failure{file.string() + ": " + read.error + "; not read"};
  }
  if (!read.ok()) throw Failure{file.string() + ": cannot be read (" + read.error + ")"};
  // Bytes that don't parse as a save become a Failure that names the file.
  try {
    return ReadSaveData(read.bytes);
  } catch (const nrbf::FormatError& error) {
    throw Failure{file.string() + ": " + error.what()};
  }
}

void WriteFile(const std::filesystem::path& file, const SaveData& data,
               const std::string& library) {
  std::string error;
  if (!WriteFileAtomically(file, WriteSaveData(data, library), error)) {
    throw Failure{file.string() + ": cannot be written (" + error + ")"};
  }
}

// One field a line, arrays kept on their line, so a person can read it and a program parse it.
void PrintJson(const nlohmann::ordered_json& json, std::ostream& out) {
  out << "{\n";
  // Counts down so that the last field gets no comma: with three fields, left becomes 2, 1, 0, and
  // 0 picks the bare newline.
  std::size_t left = json.size();
  for (const auto& [key, value] : json.items()) {
    out << "  " << nlohmann::json(key).dump() << ": " << value.dump() << (--left ? ",\n" : "\n");
  }
  out << "}\n";
}

void Show(const Arguments& args, std::ostream& out) {
  const SaveDataRead read = ReadFile(*args.file);
  PrintJson(SaveDataToJson(read.data, read.libraryName), out);
}

void Check(const Arguments& args, std::ostream& out) {
  const SaveDataRead read = ReadFile(*args.file);
  // An array that is absent from the record is told apart from one with 0 entries.
  auto length = [](const auto& array) {
    return array ? std::to_string(array->size()) + " entries" : std::string("absent");
  };
  out << args.file->string() << ": a SaveData record; isActive " << length(read.data.isActive)
      << ", highScores " << length(read.data.highScores) << ", stars " << length(read.data.stars)
      << "\n";
}

// Standard input is read and converted in full before the file is touched, so input that isn't
// valid leaves an existing save as it was.
void Write(const Arguments& args, std::istream& in) {
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  SaveData data;
  try {
    data = SaveDataFromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& error) {
    throw Failure{std::string("standard input is not JSON: ") + error.what()};
  } catch (const std::invalid_argument& error) {
    throw Failure{std::string("standard input: ") + error.what()};
  }
  WriteFile(*args.file, data, args.library);
}

// Arguments are parsed before the verb is looked at, so a bad option is reported ahead of an
// unknown verb.
int Run(const std::vector<std::string>& argv, std::istream& in, std::ostream& out) {
  const Arguments args = Parse(argv);
  if (args.verb == "show") {
    Show(args, out);
  } else if (args.verb == "check") {
    Check(args, out);
  } else if (args.verb == "write") {
    Write(args, in);
  } else if (args.verb == "new") {
    WriteFile(*args.file, NewSaveData(), args.library);
  } else if (args.verb == "path") {
    out << args.file->string() << "\n";
  } else {
    throw Failure{"unknown save command '" + args.verb + "'; " + kUsage};
  }
  return 0;
}

}  // namespace

// Only Failure is caught here; other exceptions pass to the caller.
int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    return Run(args, in, out);
  } catch (const Failure& failure) {
    err << "match3 save: " << failure.message << "\n";
    return 2;
  }
}

int RunSaveCommand(const std::vector<std::string>& args) {
  return RunSaveCommand(args, std::cin, std::cout, std::cerr);
}

}  // namespace m3
