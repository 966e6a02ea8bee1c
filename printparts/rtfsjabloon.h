#pragma once
// Merging an RTF letter template: every "[naam]" in the template is
// replaced by the value the caller's lookup gives for that name. The merge
// works on the raw Windows-1252 bytes of the file and knows of RTF only the
// backslash and the braces, so formatting that the word processor placed
// inside the brackets is kept.

#include <QString>

#include <functional>

// Gives the replacement text for one field name (at most 19 characters).
// The two values "!uit!" and "!aan!" switch the copying of template text
// off and on.
using TSjabloonVeldWaarde = std::function<QString(const QString& veldnaam)>;
// Whether a field may switch; without it every field may.
using TSjabloonSchakelveld = std::function<bool(const QString& veldnaam)>;

// Copies `sjabloon` to `uitvoer`, replacing merge fields. Result: 0 on
// success; the system error number for a template that cannot be opened or
// read; 1000 + the error number when the output cannot be created (EACCES
// for a read-only one, ENOENT for a missing folder) or written. The first error is kept. A failure
// to write the last partial block is thrown as std::system_error. The output
// is written by the program's safe writer: whole or not at all, never
// through a link, private; after a failure the target is as it was.
//
// Values are written escaped ("\\", "\{", "\}", characters above 127 as
// \'hh, characters outside Windows-1252 as {\uc1\uN?}, a tab as \tab and a
// line break as \line, other control characters left out), so client data
// cannot add control words, groups or raw control bytes to the letter.
// A switch value of a field that may not switch is written as text.
int VoegRtfSjabloonSamen(const QString& sjabloon, const QString& uitvoer,
                         const TSjabloonVeldWaarde& waarde, const TSjabloonSchakelveld& magSchakelen = {});

