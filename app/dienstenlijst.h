#pragma once

// Every service that a lower folder declares as a member of its services
// record (the "...Diensten()" records, and the main form's own records),
// kept as data beside the registrations of opstart.cpp. A member added to
// such a record joins this list: the start-up tests then name it when the
// start-up leaves it unset, and compare the list with the records.

#include <QStringList>

#include <vector>

struct TDienst {
    const char* naam;  // as the code names it: "JaarstukDiensten().bewaarOnderneming"
    bool (*gezet)();
};

const std::vector<TDienst>& DienstenLijst();

// The names of the listed services that are not set now.
QStringList OnbezetteDiensten();
