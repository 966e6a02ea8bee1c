#pragma once

// The open dialog of the main form is the file-management list in its open
// form (TdlgBBopen); the caller's parameters are those of that list.

#include "shell/bestandsbeheerdbdialog.h"

using TBBopenParameters = TBestandsbeheerParam;
