#pragma once

// The progress display as work below the windows drives it: start with a
// text and a number of steps, one step further, end; and the busy note that
// says what the program is busy with. The progress and busy windows register
// these services at start-up; without them the calls show nothing, so a
// routine that reports progress runs the same with or without a screen.

#include <QString>

#include <functional>

struct TVoortgangDiensten {
    std::function<void(const QString& tekst, int maximum, bool toonStop)> init;
    std::function<void(int positie)> stap;  // 0: one step further
    std::function<void()> einde;
    std::function<void(const QString& tekst)> toonBezig;
    std::function<void()> sluitBezig;
};

TVoortgangDiensten& VoortgangDiensten();
void HerstelVoortgangDiensten();  // tests

namespace voortgang {
void Start(const QString& tekst, int maximum);
void Stap();
void Einde();

void ToonBezig(const QString& tekst);
void SluitBezig();

// Ends the display when it leaves its scope, also after an exception.
class TBereik {
public:
    TBereik(const QString& tekst, int maximum) { Start(tekst, maximum); }
    ~TBereik()
    {
        try {
            Einde();
        } catch (...) {
        }
    }
    TBereik(const TBereik&) = delete;
    TBereik& operator=(const TBereik&) = delete;
};

// Shows the busy note while it is in scope; closed also after an exception.
class TBezig {
public:
    explicit TBezig(const QString& tekst) { ToonBezig(tekst); }
    ~TBezig()
    {
        try {
            SluitBezig();
        } catch (...) {
        }
    }
    TBezig(const TBezig&) = delete;
    TBezig& operator=(const TBezig&) = delete;
};
}  // namespace voortgang
