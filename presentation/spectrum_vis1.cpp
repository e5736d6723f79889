#include "presentation/spectrum_vis1.hpp"
