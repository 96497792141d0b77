#include "console/cups/cups_spooler.h"
