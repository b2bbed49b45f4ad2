#pragma once

#include <string>
#include <string_view>

#include "progress/SaveData.h"

namespace m3 {

// The library name a .NET program looks for when it reads our files: the assembly that holds its
// SaveData class. Its simple name is what matters; the rest is the usual display form.
inline constexpr std::string_view kDefaultSaveLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SaveDataRead {
  SaveData data;
  // The library the file declares for the record's class.
  std::string libraryName;
};

// Reads one SaveData record from a whole file's bytes. The record is found by its class name and
// its members by their names, wherever a writer put them. Throws nrbf::FormatError naming what
// is wrong: damage, another class, missing or mistyped members.
SaveDataRead ReadSaveData(std::string_view bytes);

// The file for `data`, in the layout a .NET BinaryFormatter writes: the record with id 1, its
// library with id 2, then one array record per present array, ids counting on from 3.
std::string WriteSaveData(const SaveData& data, std::string_view libraryName = kDefaultSaveLibrary);

}  // namespace m3
