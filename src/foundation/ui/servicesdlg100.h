#pragma once

// The shared symbol dialog and the undo-depth notice need no widgets: they are
// declared with the editor's other services in the foundation.
#include "foundation/servicesediteur04.h"
