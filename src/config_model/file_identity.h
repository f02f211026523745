#pragma once
#include <cstdint>
#include <vector>

namespace folivex {

// What a file keeps of itself when a save puts a new file in its place. The system's
// replacement (ReplaceFileW) keeps its creation time, short name, object identifier, DACL,
// encryption, compression and named streams, at the price of opening both files by name
// again. Moving the new file by its own handle is quicker and keeps what the save carries over:
// the DACL goes onto the new file at its creation, the creation time right before the move,
// and the short name comes back by itself (the file system's tunnelling gives a name that goes
// and comes back at once its short name again). Named streams, and a compression or encryption
// the new file does not share, only the replacement keeps: a file that has them is replaced.
// What the move by handle does not keep is the object identifier, by which link tracking finds
// a file that moved: the saved file stays where its shortcuts point, and the shell gives it a
// new one when it next makes a shortcut to it.
struct FileIdentity {
    bool known = false;                // false: nothing could be learnt of the file
    std::uint64_t created = 0;         // 0 when the system tells none
    unsigned long attributes = 0;      // as the system tells them
    std::vector<unsigned char> access; // the DACL in a self-relative descriptor; empty when none was read
    bool replacementOnly = false;      // named streams, or a DACL that could not be read
};

// The identity of the file open at handle (opened with read access).
FileIdentity IdentityOf(void* handle);

// Gives the new file open at handle (with write access) the creation time of identity; false,
// with nothing done, when the file's identity needs the system's replacement (see above) or is
// not known.
bool TakeIdentity(void* handle, const FileIdentity& identity);

}  // namespace folivex
