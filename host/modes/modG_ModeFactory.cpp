/*
 * Destroying a GUI factory also runs the base destructor, which handles unregistration.
 */
#include "modes/modG_ModeFactory.h"

modG_ModeFactory::~modG_ModeFactory() = default;
