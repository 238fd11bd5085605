// A helper every test shares.
