// The list filler's tests.
