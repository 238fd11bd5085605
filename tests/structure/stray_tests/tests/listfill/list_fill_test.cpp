// Tests under a name no source folder has.
