#pragma once

// The workflow-status warnings that the pre-send check keeps between runs:
// reading the workflow takes several queries, so they are recomputed only on
// the main form's request and copied into every check's own list. One list
// exists while the program runs.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TStatusWaarschuwing {
    int32_t Soort = 0;    // warning kind as in the pre-send check
    QString Tekst;        // at most 255 characters, with the person's prefix
    QString Pad;          // at most 255 characters
    uint8_t Persoon = 0;  // 0 declarant, 1 partner
};

class TStatusWarnings {
public:
    static constexpr int MaxTekst = 255;

    // Texts and paths longer than 255 characters are cut.
    TStatusWaarschuwing& VoegToe(int32_t soort, const QString& tekst, uint8_t persoon, const QString& pad);
    void Leeg() { m_lijst.clear(); }
    // The record at an index from 0; a range error outside the list.
    const TStatusWaarschuwing& Waarschuwing(int index) const;
    int Count() const { return static_cast<int>(m_lijst.size()); }

private:
    std::vector<std::unique_ptr<TStatusWaarschuwing>> m_lijst;
};

// Start-up step: creates the program's list. Calling it again empties it.
void MaakStatusWaarschuwingenLijst();
// The program's list; raises when the start-up step has not run.
TStatusWarnings& StatusWaarschuwingenLijst();
