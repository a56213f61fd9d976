#pragma once
// An event raised with one integer, as the time service's countdowns report the seconds left.
#include "engine/core/Event.h"

class MyIntEvent : public engine::Event<int> {};
