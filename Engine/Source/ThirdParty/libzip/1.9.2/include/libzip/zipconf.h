// libzip's configuration header, from the system's libzip that the stand-in maps the engine's libzip module to.
#pragma once

#include UE_LIBZIP_SYSTEM_CONF_HEADER
