#pragma once

// A reversible scrambling of short texts, so that settings written by earlier
// versions (remembered user names) can still be read. It is an obfuscation,
// not encryption: no password or PIN is stored through it; remembered
// passwords go to the desktop secret store.
//
// Scrambled form of a text of n characters: n + 3 characters, the first three
// random key characters, every character one of the Windows-1252 bytes 33..132
// (from 128 up the euro sign and the typographic characters), as settings
// files hold it.
// Plain characters from the blank (32) up to code 131 come back unchanged.

#include <QString>

QString VercijferTekst(const QString& tekst);
// An empty text for a text of 3 characters or fewer.
QString OntcijferTekst(const QString& tekst);
