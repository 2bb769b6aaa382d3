-- The insurer's membership types as the claim forms name them (code as on the claim).
CREATE TABLE Medicare.tbmedtype (
    code INTEGER PRIMARY KEY,
    Name TEXT
);
