// Reflection of the core tests' receiver lives in the generated code.
#include "Z9CoreTestReceiver.h"
