// The trees, with no tests folder.
