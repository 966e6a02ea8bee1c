#pragma once

// The open return as one stream of bytes: what a save stores (the database
// document's blob or the return file) and what opening a return reads back.
// The person screen owns this duty once it exists; until then the program's
// main form calls these itself.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "foundation/tavfout.h"

// A stored return that the stream refused before anything of it was taken
// in (a cut, damaged, extended or empty file); the stream has already told
// the user why.
class EAangifteNietGeopend : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// Whether `e` was already told to the user where it arose, so that the
// routine that opened the return adds no message of its own.
inline bool AlGemeld(const std::exception& e) { return dynamic_cast<const EAangifteNietGeopend*>(&e) != nullptr; }

// Writes the whole open return into its stream. Raises ETavFout when the
// stream could not be made or came out empty: a save that would store
// nothing, or half a return, stores nothing at all.
QByteArray SchrijfAangifteInhoud();

// Replaces the open return by the content of a stored stream (of document
// `documentID`, 0 for a file). Raises EAangifteNietGeopend when the stream
// cannot be read (the stream has shown why); the open return is then left as
// it was.
void LeesAangifteInhoud(const QByteArray& inhoud, int32_t documentID);

// The same for a return file on disk: read whole, or written through a
// temporary name so that a failed write never leaves half a file.
void LeesAangifteBestand(const QString& pad);
void SchrijfAangifteBestand(const QString& pad);
