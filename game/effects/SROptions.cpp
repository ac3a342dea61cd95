/*
 * Writes one fixed line to the engine log at info level.
 */
#include "game/effects/SROptions.h"

#include "engine/core/Log.h"

void SROptions::Log() { engine::log::Info("Test"); }
