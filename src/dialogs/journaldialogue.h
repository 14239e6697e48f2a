#pragma once

/// The count line that closes each list of a dialog's journal report:
/// "Nombre: " and the count in blue bold, then an empty line. The report then
/// ends with the operation summary (JournalBilan).
void JournalNombre(int ANombre);
