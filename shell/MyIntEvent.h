#pragma once
// An event raised with one integer, as the time service's countdowns report the seconds left.
#include "engine/core/Core.h"

class MyIntEvent : public engine::Event<int> {};
