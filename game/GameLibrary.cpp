// The game library: the subsystem folders diving/ modes/ progress/ shell/ kit/ monetization/ compile into it.
