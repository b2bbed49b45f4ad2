// The other side of the save file's exchange: a .NET program with the game's SaveData class,
// reading and writing through BinaryFormatter itself. Build it into an assembly named
// Assembly-CSharp (the library name our files declare) and run it on two folders:
//
//   mcs -out:Assembly-CSharp.exe tools/SaveFileCheck.cs
//   mono Assembly-CSharp.exe OURS THEIRS
//
// Every OURS/NAME.fun (written by the game) must read as the record that OURS/NAME.txt describes.
// Then each record of the table below is written to THEIRS/NAME.fun with NAME.txt beside it, for
// the game's reader to check. Any difference is printed and the exit status is 1.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData {
  public bool[] isActive;
  public int[] highScores;
  public int[] stars;
  public int totalScore;
  public float volumeMusicBackground;

  public SaveData() { volumeMusicBackground = 0.5f; }
}

public static class SaveFileCheck {
  // One line per field: arrays as their entries or "null", the volume as its bit pattern.
  public static string Describe(SaveData d) {
    var text = new StringBuilder();
    text.Append("isActive").Append(Bools(d.isActive)).Append('\n');
    text.Append("highScores").Append(Ints(d.highScores)).Append('\n');
    text.Append("stars").Append(Ints(d.stars)).Append('\n');
    text.Append("totalScore ").Append(d.totalScore).Append('\n');
    int bits = BitConverter.ToInt32(BitConverter.GetBytes(d.volumeMusicBackground), 0);
    text.Append("volumeBits ").Append(bits.ToString("X8")).Append('\n');
    return text.ToString();
  }

  static string Bools(bool[] values) {
    if (values == null) return " null";
    var text = new StringBuilder();
    foreach (bool v in values) text.Append(v ? " 1" : " 0");
    return text.ToString();
  }

  static string Ints(int[] values) {
    if (values == null) return " null";
    var text = new StringBuilder();
    foreach (int v in values) text.Append(' ').Append(v);
    return text.ToString();
  }

  static int[] Fill(int length, Func<int, int> value) {
    var list = new int[length];
    for (int i = 0; i < length; i++) list[i] = value(i);
    return list;
  }

  static bool[] Unlocked(int length, int upTo) {
    var list = new bool[length];
    for (int i = 0; i < length && i < upTo; i++) list[i] = true;
    return list;
  }

  static float FromBits(int bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

  static SaveData Record(bool[] a, int[] h, int[] s, int total, float volume) {
    var d = new SaveData();
    d.isActive = a;
    d.highScores = h;
    d.stars = s;
    d.totalScore = total;
    d.volumeMusicBackground = volume;
    return d;
  }

  static Dictionary<string, SaveData> Table() {
    var table = new Dictionary<string, SaveData>();
    table["fresh"] = Record(Unlocked(171, 1), new int[171], new int[171], 0, 0.5f);
    table["played"] = Record(Unlocked(171, 37), Fill(171, i => i * 311), Fill(171, i => i % 4),
                             987654, 0.3f);
    table["extremes"] = Record(Unlocked(3, 3), new int[] {int.MinValue, int.MaxValue, -1},
                               new int[] {0}, int.MinValue, FromBits(unchecked((int)0x80000000)));
    table["nan"] = Record(Unlocked(1, 1), new int[0], new int[0], 1, FromBits(0x7FC00123));
    table["infinity"] = Record(new bool[0], new int[0], new int[0], 2, float.PositiveInfinity);
    table["tiny"] = Record(Unlocked(2, 1), new int[2], new int[2], 3, FromBits(1));
    table["nullstars"] = Record(Unlocked(171, 1), new int[171], null, 4, 1f);
    table["nullfirst"] = Record(null, Fill(5, i => i), Fill(5, i => -i), 5, 0.25f);
    table["allnull"] = Record(null, null, null, 6, 0f);
    table["long"] = Record(Unlocked(1000, 999), Fill(1000, i => i), Fill(300, i => 3), 7, 0.75f);
    return table;
  }

  static int Main(string[] args) {
    if (args.Length != 2) {
      Console.Error.WriteLine("usage: mono Assembly-CSharp.exe OURS THEIRS");
      return 2;
    }
    int differences = 0, read = 0;
    var formatter = new BinaryFormatter();
    string[] ours = Directory.GetFiles(args[0], "*.fun");
    Array.Sort(ours, StringComparer.Ordinal);
    foreach (string file in ours) {
      string expected = File.ReadAllText(Path.ChangeExtension(file, ".txt"));
      string actual;
      try {
        using (var stream = File.OpenRead(file)) {
          actual = Describe((SaveData)formatter.Deserialize(stream));
        }
      } catch (Exception error) {
        actual = "unreadable: " + error.GetType().Name + ": " + error.Message + "\n";
      }
      read++;
      if (actual != expected) {
        differences++;
        Console.Error.WriteLine("DIFFERENCE in " + Path.GetFileName(file) + "\nexpected:\n" +
                                expected + "read:\n" + actual);
      }
    }
    Directory.CreateDirectory(args[1]);
    int written = 0;
    foreach (var entry in Table()) {
      string file = Path.Combine(args[1], entry.Key + ".fun");
      using (var stream = File.Create(file)) formatter.Serialize(stream, entry.Value);
      File.WriteAllText(Path.ChangeExtension(file, ".txt"), Describe(entry.Value));
      written++;
    }
    Console.WriteLine(read + " files read, " + written + " written, " + differences +
                      " differences");
    return differences == 0 ? 0 : 1;
  }
}
