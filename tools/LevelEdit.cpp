/*
 * Loads a level file in two forms, the parsed level and the ordered JSON document, and writes the
 * document back after an edit. An edit must change both, because saving checks the parsed level
 * but writes the document.
 */
#include "tools/LevelEdit.h"

#include <ostream>
#include <stdexcept>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"

namespace Tools {

bool LevelEdit::Open(const std::string& file, Context& context) {
    path = file;
    std::vector<Data::LevelFault> faults;
    level = Data::LevelFile::Load(file, faults);
    if (level) {
        // Load has read the text already; a second read gives the ordered document.
        Data::LevelFile::ReadDocument(
            Data::JsonText::ReadFile(file, Data::LevelFile::kMaxFileBytes), file, document, faults);
    }
    for (const Data::LevelFault& fault : faults) context.err << fault.Line() << "\n";
    // Any fault fails the call, even when `level` was set, so callers must stop on false.
    return faults.empty();
}

// Needs an Open that succeeded, since `level` is dereferenced here.
bool LevelEdit::Save(Context& context) {
    std::vector<Data::LevelFault> faults;
    Data::LevelFile::Check(*level, path, faults);
    if (!faults.empty()) {
        for (const Data::LevelFault& fault : faults)
            context.err << fault.Line() << " (the file is left as it was)\n";
        return false;
    }
    try {
        Data::JsonText::WriteFileAtomic(path, Data::JsonText::Pretty(document));
    } catch (const std::runtime_error& e) {
        context.err << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace Tools
