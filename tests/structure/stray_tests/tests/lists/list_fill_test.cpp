// Its tests, where they belong.
