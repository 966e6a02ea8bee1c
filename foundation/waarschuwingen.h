#pragma once

// Warnings about a return, from the screens and from the pre-send check.
// Each warning knows the screen it belongs to, so the user can jump there.
// A warning of kind 9 blocks sending: adding one clears the list's may-send
// flag, which the pre-send check sets when it starts.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TWaarschuwing {
    int Soort = 0;  // kind; 9 blocks sending
    QString Melding;
    int SchermIndex = -1;          // section screen or page; -1 when none was found
    int Nummer = 0;                // number passed by the caller, 0 when none
    QString SchermNaam;            // name of a screen that could not be turned into an index
    QString Tekst2;                // second text of the caller
    bool VanHoofdvenster = false;  // raised by the main window, not by the pre-send check
    int Persoon = 0;               // 0 declarant, 1 partner
    QString HelpOnderwerp;         // help topic, optionally "#" and an anchor; empty when none
    uint8_t Markering = 0;         // highlights the line when not 0
};

// The one-character sign under which a kind is printed: 2 "i", 6 "c", 7 "?",
// 8 "!", 9 "X", 10 "-"; empty for another kind.
QString WaarschuwingsTeken(int soort);

constexpr int BlokkerendeWaarschuwing = 9;

class TWarningList {
public:
    TWarningList() = default;
    TWarningList(const TWarningList&) = delete;
    TWarningList& operator=(const TWarningList&) = delete;
    ~TWarningList() { Leeg(); }

    bool MagVerzenden = false;
    // Read by the warnings dialog: 0 the continue and cancel buttons, 1 the close button only.
    uint8_t WeergaveModus = 0;

    TWaarschuwing& VoegToe(int soort, const QString& melding, const QString& tekst2, bool vanHoofdvenster, int nummer,
                           const QString& schermNaam, int schermIndex);
    // The pre-send check's form: the link is a table-of-contents index, or -1
    // with the path text kept in SchermNaam.
    TWaarschuwing& VoegToe(int soort, const QString& melding, const QString& helpOnderwerp, uint8_t markering,
                           int persoon, const QString& pad, int tocIndex);
    // The warning at an index from 0; a range error outside the list.
    TWaarschuwing& Waarschuwing(int index);
    const TWaarschuwing& Waarschuwing(int index) const;
    int Count() const { return static_cast<int>(m_lijst.size()); }
    // Frees every warning, last first. The may-send flag is left alone.
    void Leeg();
    // Removes the warnings of one screen.
    void VerwijderVanScherm(int schermIndex);

private:
    std::vector<std::unique_ptr<TWaarschuwing>> m_lijst;
};
