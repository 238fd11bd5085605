// The list filler.
