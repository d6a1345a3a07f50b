// The delegate declaration macros (DECLARE_DELEGATE*, DECLARE_MULTICAST_DELEGATE*, DECLARE_DYNAMIC_*).
#pragma once

#include "Delegates/Delegate.h"
