#pragma once

// Warnings about a return, from the screens and from the pre-send check.
// Each warning knows the screen it belongs to, so the user can jump there.
// A warning of kind 9 blocks sending: adding one clears the list's may-send
// flag, which the pre-send check sets when it starts.

#include <QString>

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
};

constexpr int BlokkerendeWaarschuwing = 9;

class TWarningList {
public:
    TWarningList() = default;
    TWarningList(const TWarningList&) = delete;
    TWarningList& operator=(const TWarningList&) = delete;
    ~TWarningList() { Leeg(); }

    bool MagVerzenden = false;

    TWaarschuwing& VoegToe(int soort, const QString& melding, const QString& tekst2, bool vanHoofdvenster, int nummer,
                           const QString& schermNaam, int schermIndex);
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
