/*
 * Builds a table from the input, then converts its cells to numbers and text and finally reads the
 * table as rows.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/text/CsvTable.h"
#include "game/text/TableNumbers.h"
#include "game/text/TextAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextAsset table(std::string(reinterpret_cast<const char*>(data), size), "fuzz.csv");
  const TableIndex& index = table.index();
  // Caps the per-cell work at 64 x 16 = 1024 cells, so a huge table cannot stall the run.
  for (std::size_t r = 0; r < index.rows.size() && r < 64; ++r) {
    for (std::size_t c = 0; c < index.rows[r].size() && c < 16; ++c) {
      (void)ParseTableDouble(index.rows[r][c]);
      (void)ParseTableFloat(index.rows[r][c]);
      (void)ParseTableInt(index.rows[r][c]);
      (void)csv::ReadText(table, static_cast<int>(r), static_cast<int>(c));
    }
  }
  (void)csv::Rows(table);
  return 0;
}
