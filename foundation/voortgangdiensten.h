#pragma once

// The progress display as work below the windows drives it: start with a
// text and a number of steps, one step further, end. The progress window
// registers these services at start-up; without them the calls show nothing,
// so a routine that reports progress runs the same with or without a screen.

#include <QString>

#include <functional>

struct TVoortgangDiensten {
    std::function<void(const QString& tekst, int maximum, bool toonStop)> init;
    std::function<void(int positie)> stap;  // 0: one step further
    std::function<void()> einde;
};

TVoortgangDiensten& VoortgangDiensten();
void HerstelVoortgangDiensten();  // tests

namespace voortgang {
void Start(const QString& tekst, int maximum);
void Stap();
void Einde();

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
}  // namespace voortgang
